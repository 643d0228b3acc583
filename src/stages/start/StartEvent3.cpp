/*
 * Stands the agent at one fixed spot, unturned and at unit scale.
 */
#include "stages/start/StartEvent3.h"

#include "stages/start/StartSteps.h"

void StartEvent3::OnSettingStage() { StartSteps::FootPose({0, 1.6f, -4.4f}, {0, 0, 0}, {1, 1, 1}); }
