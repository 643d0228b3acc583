/*
 * Poses the agent on foot, then sets the field of view to 55 degrees.
 */
#include "stages/start/StartEvent15.h"

#include "stages/start/StartSteps.h"

void StartEvent15::OnSettingStage() {
  StartSteps::FootPose({1.02f, 1.6f, -5.01f}, {0, 0, 0}, {1, 1, 1});
  StartSteps::Fov(55);
}
