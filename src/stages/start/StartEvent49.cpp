/*
 * Position and rotation come from the designer's fields; the view does not.
 */
#include "stages/start/StartEvent49.h"

#include "stages/start/StartSteps.h"

void StartEvent49::OnSettingStage() {
  StartSteps::LocalPose(startPosition, startRotate);
  StartSteps::Fov(55);
}
