/*
 * Sets a fixed starting pose left of the origin, with zero angles.
 */
#include "stages/start/StartEvent13_1.h"

#include "stages/start/StartSteps.h"

void StartEvent13_1::OnSettingStage() { StartSteps::FootPose({-1, 1.6f, 6.07f}, {0, 0, 0}, {1, 1, 1}); }
