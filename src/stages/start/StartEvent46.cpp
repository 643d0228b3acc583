/*
 * Poses the agent from the designer's fields, with a fixed 55-degree view.
 */
#include "stages/start/StartEvent46.h"

#include "stages/start/StartSteps.h"

void StartEvent46::OnSettingStage() {
  StartSteps::LocalPose(startPosition, startRotate);
  StartSteps::Fov(55);
}
