/*
 * Passes the current round to the HUD before advancing it, then stores the phase; 0 leaves marker
 * and round alone.
 */
#include "core/KillEvent.h"

#include "core/StageManager.h"
#include "ui/MenuUiController.h"

void KillEvent::SetCount(std::int32_t value) {
  if (value != 0) {
    StageManager& stages = *StageManager::Instance();
    MenuUiController::Instance()->RoundClear(stages.round);
    ++stages.round;
  }
  count = value;
}
