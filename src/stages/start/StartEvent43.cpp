/*
 * Poses the agent from the designer's fields, with a fixed 55-degree view.
 */
#include "stages/start/StartEvent43.h"

#include "stages/start/StartSteps.h"

void StartEvent43::OnSettingStage() {
  StartSteps::LocalPose(startPosition, startRotate);
  StartSteps::Fov(55);
}
