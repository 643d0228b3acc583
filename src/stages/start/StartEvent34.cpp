/*
 * Gives the agent a fixed local pose and a 50-degree view.
 */
#include "stages/start/StartEvent34.h"

#include "stages/start/StartSteps.h"

void StartEvent34::OnSettingStage() {
  StartSteps::LocalPose({5.78f, 1.6f, 4.3f}, {0, 135.8f, 0});
  StartSteps::Fov(50);
}
