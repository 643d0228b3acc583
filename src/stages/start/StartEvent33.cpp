/*
 * Gives the agent a fixed local pose and a 46-degree view.
 */
#include "stages/start/StartEvent33.h"

#include "stages/start/StartSteps.h"

void StartEvent33::OnSettingStage() {
  StartSteps::LocalPose({-3.14f, 1.6f, 4.3f}, {0, 90, 0});
  StartSteps::Fov(46);
}
