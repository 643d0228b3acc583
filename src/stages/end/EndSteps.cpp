/*
 * Routes immediate and delayed stage completion through one call to the stage manager.
 */
#include "stages/end/EndSteps.h"

#include "core/StageManager.h"
#include "stages/StageSteps.h"

namespace EndSteps {

void Complete() { StageManager::Instance()->CheckNextStage(); }

void CompleteAfter(float seconds) {
  // The wait is a tween sequence, so the global tween kill on a retry also cancels a pending
  // completion.
  StageSteps::Wait(seconds, [] { Complete(); });
}

}  // namespace EndSteps
