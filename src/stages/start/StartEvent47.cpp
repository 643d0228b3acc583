/*
 * Takes the local pose from the designer's fields; the view is fixed.
 */
#include "stages/start/StartEvent47.h"

#include "stages/start/StartSteps.h"

void StartEvent47::OnSettingStage() {
  StartSteps::LocalPose(startPosition, startRotate);
  StartSteps::Fov(55);
}
