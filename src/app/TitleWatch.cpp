/*
 * Each rendered frame runs a chain of checks, from live game objects to the shown screen to a tap
 * test on its control, and the first frame that passes them all sets a latch and writes one log
 * line.
 */
#include "app/TitleWatch.h"

#include <string>

#include "bot/ControlTapper.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "ui/ShownScreen.h"

namespace sa::app {

TitleWatch::TitleWatch(Engine& engine) : engine(engine) { engine.AddSystem(*this); }

TitleWatch::~TitleWatch() { engine.RemoveSystem(*this); }

void TitleWatch::OnRender(const Time&) {
  if (ready) return;
  const GameController* game = GameController::Instance();
  // NOTE: not `StageManager::Instance()`, which creates a stage manager when none is live yet.
  const StageManager* stages = engine.GetWorld().FindObjectOfType<StageManager>();
  // The log line below dereferences both, so a frame that lacks either is skipped and the next one
  // tries again.
  if (!game || !stages) return;
  const ShownScreen shown = ShownScreen::Now();
  if (shown.screen != UiScreen::Title || !shown.advance) return;
  if (!bot::ControlTapper::TapPoint(engine.Ui(), *shown.advance)) return;
  ready = true;
  log::Info("title: accepts input at level " + std::to_string(stages->totalStageNumber) + " (slot " +
            std::to_string(stages->currentStageNumber) + "), money " + std::to_string(game->money));
}

}  // namespace sa::app
