#pragma once
#include <optional>
#include <string>

#include "bot/AutoplayRunner.h"
#include "bot/ControlTapper.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "platform/base/Result.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/input/ScriptedFinger.h"
#include "ui/TutorialPanel.h"

namespace sa::bench {

/// Frames the game scene may take to reach its title, and a tutorial card to open and close.
inline constexpr int TitleFrameBudget = 600;
inline constexpr int CardFrameBudget = 600;
/// Frames a tap waits before the next one: a tap before the card has settled does nothing.
inline constexpr int TapPauseFrames = 30;

/// Brings a freshly built game (its start scene loaded, no frame run yet) to stage `stage`
/// (numbers from 1) in play with nobody aiming: the stored progress says `stage`, the title is
/// left as its start control would leave it, the stage starts, and a tutorial card (stages 1 to
/// 3 and 5 open one, which holds time at 0) is tapped away by a finger on a bare spot of the
/// interface, as a player would. Returns once the card is gone and time runs again.
inline Result<void> StartStageUntouched(Engine& engine, int stage) {
  (void)bot::StoreStartingStage(engine.Settings(), stage);
  HeadlessRunner runner(engine);
  runner.Run(TitleFrameBudget, [] {
    return !GameController::Instance() || GameController::Instance()->state != PlayerState::MenuWait;
  });
  if (!GameController::Instance() || GameController::Instance()->state != PlayerState::MenuWait)
    return Error{"bench: the title did not come up within " + std::to_string(TitleFrameBudget) + " frames"};
  GameController::Instance()->state = PlayerState::Menu;
  StageManager::Instance()->StageStart();
  ScriptedFinger finger(engine.GetInput());
  int waited = 0;
  int pause = 0;
  // The card opens a few frames after the start; a stage without one is in play at once.
  for (; waited < CardFrameBudget; ++waited) {
    const bool cardUp = TutorialPanel::IsCardUp();
    if (!cardUp && waited > TapPauseFrames && engine.GetTime().TimeScale() > 0) break;
    if (cardUp && finger.IsIdle() && pause <= 0) {
      if (const std::optional<Vec2> point = bot::ControlTapper::InertPoint(engine.Ui())) {
        finger.Press(*point).Release();
        pause = TapPauseFrames;
      }
    }
    --pause;
    engine.Tick(1.0 / 60);
  }
  if (waited == CardFrameBudget)
    return Error{"bench: stage " + std::to_string(stage) + " did not get into play within " +
                 std::to_string(CardFrameBudget) + " frames (a tutorial card that does not close?)"};
  return Ok();
}

}  // namespace sa::bench
