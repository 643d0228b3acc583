/*
 * Position and rotation come from the designer's fields; the view does not.
 */
#include "stages/start/StartEvent45.h"

#include "stages/start/StartSteps.h"

void StartEvent45::OnSettingStage() {
  StartSteps::LocalPose(startPosition, startRotate);
  StartSteps::Fov(55);
}
