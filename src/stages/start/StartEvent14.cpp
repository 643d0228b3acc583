/*
 * Sets a fixed starting pose at x 0, with zero angles.
 */
#include "stages/start/StartEvent14.h"

#include "stages/start/StartSteps.h"

void StartEvent14::OnSettingStage() { StartSteps::FootPose({0, 1.6f, 3.628f}, {0, 0, 0}, {1, 1, 1}); }
