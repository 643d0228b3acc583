/*
 * Stores a kill script's phase; a non-zero value first announces the current round, then raises
 * it, so listeners receive the index before the increment.
 */
#include "core/KillEvent.h"

#include "core/FlowListener.h"
#include "core/StageManager.h"

void KillEvent::SetCount(std::int32_t value) {
  if (value != 0) {
    StageManager& stages = *StageManager::Instance();
    FlowListeners::Announce({.step = FlowStep::PhaseAdvanced,
                             .level = stages.totalStageNumber,
                             .stage = stages.CurrentStage(),
                             .round = stages.round});
    ++stages.round;
  }
  count = value;
}
