/*
 * Sets the starting pose, with 1.5 on each axis of the last argument.
 */
#include "stages/start/StartEvent1.h"

#include "stages/start/StartSteps.h"

void StartEvent1::OnSettingStage() { StartSteps::FootPose({0, 1.6f, -4.4f}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}); }
