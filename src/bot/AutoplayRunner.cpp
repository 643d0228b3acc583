#include "bot/AutoplayRunner.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "bot/Autoplayer.h"
#include "core/GameController.h"
#include "core/Stage.h"
#include "core/StageController.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "progress/Progress.h"
#include "ui/ShownScreen.h"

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
  bool ledOn = false;  ///< the game went on to the next stage afterwards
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

bool IsPlayState(PlayerState state) {
  return state == PlayerState::Game || state == PlayerState::Menu || state == PlayerState::Move ||
         state == PlayerState::Boss;
}

/// One autoplay run: the frame loop, the player and the watching of the stages.
class Run {
 public:
  Run(Engine& engine, const AutoplayLimits& limits)
      : engine(engine),
        limits(limits),
        frames(engine, limits.realDelta),
        player(engine, {.followPanels = true, .retryOnFailure = true}),
        startTime(engine.GetTime().GameTime()) {}

  /// Runs one frame, unless the run's frame budget is used up.
  bool Step() {
    if (limits.runFrames > 0 && framesRun >= limits.runFrames) {
      if (!outOfFrames) {
        log::Warning("autoplay: stopped after " + std::to_string(framesRun) + " frames (--frames)");
      }
      outOfFrames = true;
      return false;
    }
    frames.Run(1);
    ++framesRun;
    return true;
  }

  bool OutOfFrames() const { return outOfFrames; }
  std::uint64_t FramesRun() const { return framesRun; }
  double GameSecondsRun() const { return engine.GetTime().GameTime() - startTime; }

  /// Before the game scene reads it: the stored place set to stage `stage`, as a saved game at
  /// that stage would have it. Nothing is written when the store already says so.
  void SetStoredProgress(int stage) {
    if (engine.GetWorld().FindObjectOfType<StageManager>()) {
      log::Info("autoplay: the game is already up; it plays on from where it is");
      return;
    }
    if (!StoreStartingStage(engine.Settings(), stage)) return;
    log::Info("autoplay: stored progress set to stage " + std::to_string(stage) + " (slot " +
              std::to_string(stage - 1) + ", level " + std::to_string(stage) + ")");
  }

  /// Runs frames until the game scene has taken over and set its first stage up.
  bool WaitForGame() {
    for (std::uint64_t i = 0; i < limits.startupFrames; ++i) {
      // NOTE: not `StageManager::Instance()`, which creates a stage manager when none is live yet.
      const StageManager* stages = engine.GetWorld().FindObjectOfType<StageManager>();
      if (stages && stages->CurrentStage() && GameController::Instance() && StageController::Instance())
        return true;
      if (!Step()) return false;
    }
    return false;
  }

  /// Runs frames while the title waits for its start control, which the player presses.
  bool LeaveTitle() {
    for (std::uint64_t i = 0; i < limits.titleFrames && InTitle() && Step(); ++i) {
    }
    if (!InTitle()) return true;
    if (outOfFrames) return false;
    log::Error("autoplay: the title's start control was not pressed within " +
               std::to_string(limits.titleFrames) + " frames");
    return false;
  }

  /// True when the game has stage `stage` set up (its slot current) and waiting or in play. Past
  /// the last slot a stage is a level: the game picks the slot it replays.
  bool AtStage(int stage) const {
    const StageManager& stages = *StageManager::Instance();
    const Stage* current = stages.CurrentStage();
    const int slot = stages.currentStageNumber;
    if (!current || slot < 0 || slot >= SlotCount()) return false;
    if (stage <= SlotCount() ? slot != stage - 1 : stages.totalStageNumber != stage) return false;
    const GameObject& holder =
        StageController::Require().GetGameObject().Child(static_cast<std::size_t>(slot));
    return current->GetGameObject().Parent() == &holder;
  }

  /// Plays the stage that is set up until it is cleared and the game has moved on to the next,
  /// or until it has failed for good.
  StageResult Play(int stage) {
    StageManager& stages = *StageManager::Instance();
    StageResult result;
    result.stage = stage;
    result.level = stages.totalStageNumber;
    const int shotsBefore = player.ShotsFired();
    const double start = engine.GetTime().GameTime();
    Phase phase = Phase::Playing;
    int attempt = 1;
    std::uint64_t attemptFrames = 0;
    double attemptStart = start;
    std::uint64_t panelWait = 0;
    bool panelSeen = false;
    for (;;) {
      if (!Step()) {
        log::Info("autoplay: stage " + std::to_string(stage) + " was not decided within the run's frames");
        result.outcome = Outcome::Failed;
        return result;
      }
      const GameController& game = GameController::Require();
      const double now = engine.GetTime().GameTime();
      if (phase != Phase::Following) {
        ++result.frames;
        result.gameSeconds = now - start;
        result.shots = player.ShotsFired() - shotsBefore;
      }
      switch (phase) {
        case Phase::Playing:
          ++attemptFrames;
          if (stages.currentStageFailed || game.state == PlayerState::Ui) {
            if (attempt >= limits.attempts) {
              log::Info("autoplay: stage " + std::to_string(stage) + " failed on attempt " +
                        std::to_string(attempt) + "; no attempt left");
              return result;
            }
            log::Info("autoplay: stage " + std::to_string(stage) + " failed on attempt " +
                      std::to_string(attempt) + "; retrying from the failed panel");
            phase = Phase::Retrying;
            panelWait = 0;
          } else if (game.state == PlayerState::End && TargetManager::Require().targetCount == 0) {
            result.outcome = Outcome::Cleared;
            phase = Phase::Following;
            panelWait = 0;
            panelSeen = false;
          } else if (now - attemptStart > limits.stageGameSeconds || attemptFrames >= limits.stageFrames) {
            log::Info("autoplay: stage " + std::to_string(stage) + " ran out of time on attempt " +
                      std::to_string(attempt) + " with " +
                      std::to_string(TargetManager::Require().targetCount) + " lives left to take");
            return result;
          }
          break;
        case Phase::Retrying:
          // The retry ends its set-up in `Menu`, waiting for the touch that starts the stage again.
          if (game.state == PlayerState::Menu && !stages.currentStageFailed) {
            ++attempt;
            attemptFrames = 0;
            attemptStart = now;
            phase = Phase::Playing;
          } else if (++panelWait >= limits.panelFrames) {
            log::Error("autoplay: the failed panel did not lead back into stage " + std::to_string(stage) +
                       " within " + std::to_string(limits.panelFrames) + " frames");
            return result;
          }
          break;
        case Phase::Following:
          if (const UiScreen screen = ShownScreen::Now().screen;
              screen == UiScreen::Cleared || screen == UiScreen::NewAgent) {
            panelSeen = true;
          }
          if (stages.totalStageNumber > result.level) {
            // The move to the next stage sets it up at once and ends in `Menu`, unless that failed.
            result.ledOn = game.state == PlayerState::Menu;
            if (!result.ledOn) {
              log::Error("autoplay: after stage " + std::to_string(stage) + " level " +
                         std::to_string(stages.totalStageNumber) + " could not be set up");
            }
            return result;
          }
          if (!panelSeen && IsPlayState(game.state)) {
            // A script held the player in `End` between two phases; the stage goes on.
            result.outcome = Outcome::Failed;
            phase = Phase::Playing;
          }
          if (phase == Phase::Following && ++panelWait >= limits.panelFrames) {
            log::Error("autoplay: after stage " + std::to_string(stage) +
                       " the panels did not lead to the next stage within " +
                       std::to_string(limits.panelFrames) + " frames");
            return result;
          }
          break;
      }
    }
  }

  /// Logs what the store holds now: what a restart would find.
  void LogStoredProgress(int stage) {
    const Progress progress(engine.Settings());
    log::Info("autoplay: stored after stage " + std::to_string(stage) + ": level " +
              std::to_string(progress.Get(Progress::TotalStageNumber)) + ", money " +
              std::to_string(progress.Get(Progress::Money)));
  }

 private:
  enum class Phase {
    Playing,    ///< an attempt is set up or in play
    Retrying,   ///< failed: the failed panel's retry is to lead back to the stage
    Following,  ///< cleared: the panels are to lead to the next stage
  };

  static bool InTitle() { return GameController::Require().state == PlayerState::MenuWait; }

  Engine& engine;
  const AutoplayLimits& limits;
  HeadlessRunner frames;
  Autoplayer player;
  double startTime;
  std::uint64_t framesRun = 0;
  bool outOfFrames = false;
};

}  // namespace

bool StoreStartingStage(SettingsStore& settings, int stage) {
  Progress progress(settings);
  if (progress.Get(Progress::CurrentStageNumber) == stage - 1 &&
      progress.Get(Progress::TotalStageNumber) == stage)
    return false;
  progress.Set(Progress::CurrentStageNumber, stage - 1);
  progress.Set(Progress::TotalStageNumber, stage);
  progress.Flush();
  return true;
}

int RunAutoplay(Engine& engine, int firstStage, int lastStage, std::ostream& out,
                const AutoplayLimits& limits) {
  Run run(engine, limits);
  const bool everySlot = firstStage == 0 && lastStage == 0;
  if (everySlot) firstStage = 1;
  run.SetStoredProgress(firstStage);
  const bool up = run.WaitForGame();
  if (everySlot) lastStage = up ? SlotCount() : 0;
  const int count = lastStage >= firstStage ? lastStage - firstStage + 1 : 0;
  if (!up) {
    log::Error("autoplay: the game scene did not come up with a stage set up within " +
               std::to_string(limits.startupFrames) + " frames");
  }
  // The level of each stage as the first one's set-up numbers them, for the stages never reached.
  const int levelOffset = up ? StageManager::Instance()->totalStageNumber - firstStage : 0;
  bool blocked = !up || !run.LeaveTitle();
  int cleared = 0;
  for (int stage = firstStage; stage <= lastStage; ++stage) {
    StageResult result{.stage = stage, .level = stage + levelOffset};
    if (blocked) {
      log::Info("autoplay: stage " + std::to_string(stage) + " was not reached");
    } else if (!run.AtStage(stage)) {
      const StageManager& stages = *StageManager::Instance();
      log::Error("autoplay: the game went to slot " + std::to_string(stages.currentStageNumber) + " (level " +
                 std::to_string(stages.totalStageNumber) + "), not to stage " + std::to_string(stage));
      blocked = true;
    } else {
      result = run.Play(stage);
      blocked = result.outcome != Outcome::Cleared || !result.ledOn;
      if (result.outcome == Outcome::Cleared) run.LogStoredProgress(stage);
    }
    out << Line(result) << "\n" << std::flush;
    if (result.outcome == Outcome::Cleared) ++cleared;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", run.GameSecondsRun());
  out << "autoplay summary: " << cleared << " cleared, " << count - cleared << " failed of " << count
      << " stages in " << run.FramesRun() << " frames, " << seconds << " game seconds\n";
  return count > 0 && cleared == count ? 0 : 1;
}

}  // namespace sa::bot
