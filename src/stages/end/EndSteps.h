#pragma once

/// The one way every end script hands the stage over to the cleared panel.
namespace EndSteps {

/// Completes the stage now: `StageManager::CheckNextStage()`.
void Complete();
/// Completes the stage after `seconds` of scaled game time, beside whatever motion is running.
void CompleteAfter(float seconds);

}  // namespace EndSteps
