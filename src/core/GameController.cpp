/*
 * Loads the player's money and gauge from the stored progress, reports the first run, and credits
 * money. AddMoney stores the final sum at once, while a tween moves the money field towards it and
 * a routine announces MoneyRolled each frame so listeners can follow the change.
 */
#include "core/GameController.h"

#include "core/FlowListener.h"
#include "platform/engine/Engine.h"
#include "progress/Progress.h"
#include "services/AnalyticsManager.h"

void GameController::Awake() {
  sa::Engine& engine = sa::Engine::Current();
  engine.SetTargetFrameRate(60);
  const Progress progress = Progress::Current();
  // Only the registered instance loads the gauge; a duplicate has just had its scene object
  // destroyed.
  if (SingletonInitialize()) newAgentGague = progress.Get(Progress::NewAgent);
  money = progress.Get(Progress::Money);
}

void GameController::Start() {
  Progress progress = Progress::Current();
  // The flag is flushed below, so the first-run report is not repeated on later starts.
  if (progress.Get(Progress::IsFirstExe) != 0) return;
  if (AnalyticsManager::instance) AnalyticsManager::instance->ClearStage(0);
  progress.Set(Progress::IsFirstExe, 1);
  progress.Flush();
}

void GameController::AddMoney(std::int32_t amount) {
  sa::Engine& engine = sa::Engine::Current();
  const std::int32_t target = amount + money;
  // Stored before the roll-up starts, so quitting during it loses nothing.
  Progress progress = Progress::Current();
  progress.Set(Progress::Money, target);
  progress.Flush();
  moneyRoutine = engine.Routines().Start(*this, UpdateMoney());
  // Guarded by this component: a destroyed controller is never written to.
  engine.Tweens()
      .To(
          sa::TweenTarget::Of(*this), [this] { return money; }, [this](int value) { money = value; }, target,
          0.5f)
      .OnComplete([this] { sa::Engine::Current().Routines().Stop(moneyRoutine); });
}

void GameController::HpaTic(HapticPattern pattern) {
  sa::Engine& engine = sa::Engine::Current();
  // A stored 0 means haptics are on, so a player without the setting gets them if the default is
  // 0.
  if (Progress::Current().Get(Progress::Haptic) == 0) engine.GetHaptics().Play(static_cast<int>(pattern));
}

// Has no end of its own; the tween's completion in AddMoney stops it through moneyRoutine.
sa::Routine GameController::UpdateMoney() {
  for (;;) {
    FlowListeners::Announce({.step = FlowStep::MoneyRolled});
    co_await sa::NextFrame{};
  }
}
