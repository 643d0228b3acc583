/*
 * Takes the local pose from the designer's fields; the view is fixed.
 */
#include "stages/start/StartEvent42.h"

#include "stages/start/StartSteps.h"

void StartEvent42::OnSettingStage() {
  StartSteps::LocalPose(startPosition, startRotate);
  StartSteps::Fov(55);
}
