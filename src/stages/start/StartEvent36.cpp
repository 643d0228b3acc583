/*
 * Takes the position from `startPosition` but fixes the heading at 0.
 */
#include "stages/start/StartEvent36.h"

#include "stages/start/StartSteps.h"

void StartEvent36::OnSettingStage() {
  StartSteps::LocalPose(startPosition, {0, 0, 0});
  StartSteps::Fov(55);
}
