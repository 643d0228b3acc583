#include "bot/AutoplayRunner.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "aiming/CurveShotHelper.h"
#include "aiming/TouchEvents.h"
#include "bot/Autoplayer.h"
#include "core/GameController.h"
#include "core/Stage.h"
#include "core/StageController.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sa::bot {
namespace {

enum class Outcome { Cleared, Failed };

struct StageResult {
  int stage = 0;
  int level = 0;
  Outcome outcome = Outcome::Failed;
  int shots = 0;
  std::uint64_t frames = 0;
  double gameSeconds = 0;
};

std::string Line(const StageResult& result) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", result.gameSeconds);
  return "autoplay: stage " + std::to_string(result.stage) + " level " + std::to_string(result.level) + " " +
         (result.outcome == Outcome::Cleared ? "cleared" : "failed") + " shots " +
         std::to_string(result.shots) + " frames " + std::to_string(result.frames) + " game seconds " +
         seconds;
}

int SlotCount() {
  const StageController* holder = StageController::Instance();
  return holder ? holder->SlotCount() : 0;
}

/// One autoplay run: the frame loop, the player and the stage bookkeeping.
class Run {
 public:
  Run(Engine& engine, const AutoplayLimits& limits)
      : engine(engine),
        limits(limits),
        frames(engine, limits.realDelta),
        player(engine, {.followPanels = true, .retryOnFailure = false}) {}

  /// Runs frames until the game scene has taken over and set its first stage up.
  bool WaitForGame() {
    for (std::uint64_t i = 0; i < limits.startupFrames; ++i) {
      // NOTE: not `StageManager::Instance()`, which creates a stage manager when none is live yet.
      const StageManager* stages = engine.GetWorld().FindObjectOfType<StageManager>();
      if (stages && stages->CurrentStage() && GameController::Instance() && StageController::Instance())
        return true;
      frames.Run(1);
    }
    return false;
  }

  void LeaveTitle() {
    for (std::uint64_t i = 0; i < limits.titleFrames && InTitle(); ++i) frames.Run(1);
    if (InTitle())
      log::Info("autoplay: nothing took the game past the title; setting stages up through StageManager");
  }

  StageResult Play(int stage) {
    StageResult result;
    result.stage = stage;
    result.level = stage;
    if (Result<void> ready = SetUp(stage); !ready) {
      log::Warning(ready.GetError().message);
      return result;
    }
    StageManager& stages = *StageManager::Instance();
    result.level = stages.totalStageNumber;
    const int shotsBefore = player.ShotsFired();
    const double start = engine.GetTime().GameTime();
    for (;;) {
      result.frames = frames.Run(1) + result.frames;
      result.gameSeconds = engine.GetTime().GameTime() - start;
      result.shots = player.ShotsFired() - shotsBefore;
      const GameController& game = *GameController::Instance();
      if (stages.currentStageFailed || game.state == PlayerState::Ui) {
        log::Info("autoplay: stage " + std::to_string(stage) + " failed in play");
        return result;
      }
      if (game.state == PlayerState::End && TargetManager::Instance()->targetCount == 0) {
        result.outcome = Outcome::Cleared;
        return result;
      }
      if (result.gameSeconds > limits.stageGameSeconds || result.frames >= limits.stageFrames) {
        log::Info("autoplay: stage " + std::to_string(stage) + " ran out of time with " +
                  std::to_string(TargetManager::Instance()->targetCount) + " lives left to take");
        return result;
      }
    }
  }

  /// After a clear the player goes on through the cleared panel, as a player would; whatever
  /// it reaches, the next stage is set up fresh.
  void FollowClearedPanel() {
    for (std::uint64_t i = 0; i < limits.panelFrames && GameController::Instance()->state == PlayerState::End;
         ++i) {
      frames.Run(1);
    }
    if (GameController::Instance()->state == PlayerState::End) {
      log::Info(
          "autoplay: no next control led past the cleared panel; setting the next stage up through "
          "StageManager");
    }
  }

 private:
  static bool InTitle() { return GameController::Instance()->state == PlayerState::MenuWait; }

  /// Sets stage `stage` up as a fresh attempt: the stored numbers one short of it, then the
  /// stage manager's own move to the next stage.
  Result<void> SetUp(int stage) {
    player.Abort();
    StageManager& stages = *StageManager::Instance();
    if (stage < 1 || stage > SlotCount()) {
      return Error{"autoplay: stage " + std::to_string(stage) + " does not exist; the game has " +
                   std::to_string(SlotCount()) + " slots"};
    }
    // Nothing of the attempt before may reach into this one: pending steps, slow motion, a stroke.
    engine.Tweens().KillAll();
    Utility::TimeReset();
    if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
    // A fresh attempt has no touch in progress: the lift of an abandoned stroke must not fire.
    TouchEvents::isTouchDown = false;
    // Deactivated first, so its targets register again when it is shown.
    if (Stage* current = stages.CurrentStage(); current && current->GetGameObject().Parent()) {
      current->GetGameObject().Parent()->SetActive(false);
    }
    stages.currentStageNumber = stage - 2;
    stages.totalStageNumber = stage - 1;
    stages.EndStage();
    // A slot whose template failed to load leaves the last stage current: check whose it is.
    const Stage* current = stages.CurrentStage();
    const GameObject& slot =
        StageController::Instance()->GetGameObject().Child(static_cast<std::size_t>(stage - 1));
    if (stages.currentStageNumber != stage - 1 || !current || current->GetGameObject().Parent() != &slot) {
      return Error{"autoplay: stage " + std::to_string(stage) +
                   " could not be set up (see the stage log line)"};
    }
    return Ok();
  }

  Engine& engine;
  const AutoplayLimits& limits;
  HeadlessRunner frames;
  Autoplayer player;
};

}  // namespace

int RunAutoplay(Engine& engine, int firstStage, int lastStage, std::ostream& out,
                const AutoplayLimits& limits) {
  Run run(engine, limits);
  const bool up = run.WaitForGame();
  if (firstStage == 0 && lastStage == 0) {
    firstStage = 1;
    lastStage = SlotCount();
  }
  const int count = lastStage >= firstStage ? lastStage - firstStage + 1 : 0;
  if (!up) {
    log::Error("autoplay: the game scene did not come up within " + std::to_string(limits.startupFrames) +
               " frames");
    out << "autoplay summary: 0 cleared, " << count << " failed of " << count << " stages\n";
    return 1;
  }
  run.LeaveTitle();
  int cleared = 0;
  for (int stage = firstStage; stage <= lastStage; ++stage) {
    const StageResult result = run.Play(stage);
    out << Line(result) << "\n" << std::flush;
    if (result.outcome == Outcome::Cleared) {
      ++cleared;
      if (stage < lastStage) run.FollowClearedPanel();
    }
  }
  out << "autoplay summary: " << cleared << " cleared, " << count - cleared << " failed of " << count
      << " stages\n";
  return count > 0 && cleared == count ? 0 : 1;
}

}  // namespace sa::bot
