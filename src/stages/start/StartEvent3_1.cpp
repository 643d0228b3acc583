/*
 * Applies one fixed pose at set-up and again at the start, through a shared helper.
 */
#include "stages/start/StartEvent3_1.h"

#include "stages/start/StartSteps.h"

namespace {

void Pose() { StartSteps::FootPose({0, 1.6f, 3.4f}, {0, -90, 0}, {1, 1, 1}); }

}  // namespace

void StartEvent3_1::OnSettingStage() { Pose(); }

void StartEvent3_1::OnEvent() { Pose(); }
