/*
 * Takes the position from `startPosition` but fixes the heading at 70.
 */
#include "stages/start/StartEvent37.h"

#include "stages/start/StartSteps.h"

void StartEvent37::OnSettingStage() {
  StartSteps::LocalPose(startPosition, {0, 70, 0});
  StartSteps::Fov(55);
}
