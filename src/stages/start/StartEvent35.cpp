/*
 * Gives the agent a fixed local pose and a 55-degree view.
 */
#include "stages/start/StartEvent35.h"

#include "stages/start/StartSteps.h"

void StartEvent35::OnSettingStage() {
  StartSteps::LocalPose({6.4f, 1.6f, 4.7f}, {0, 0, 0});
  StartSteps::Fov(55);
}
