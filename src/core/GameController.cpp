#include "core/GameController.h"

#include "platform/engine/Engine.h"
#include "services/AnalyticsManager.h"
#include "ui/MainUiController.h"

void GameController::Awake() {
  sa::Engine& engine = sa::Engine::Current();
  engine.SetTargetFrameRate(60);
  if (SingletonInitialize()) newAgentGague = engine.Settings().GetFloat("NewAgent", 0);
  money = engine.Settings().GetInt("Money", 0);
}

void GameController::Start() {
  sa::SettingsStore& settings = sa::Engine::Current().Settings();
  if (settings.GetInt("IsFirstExe", 0) != 0) return;
  if (AnalyticsManager::instance) AnalyticsManager::instance->ClearStage(0);
  settings.SetInt("IsFirstExe", 1);
  settings.SaveOrLog();
}

void GameController::AddMoney(std::int32_t amount) {
  sa::Engine& engine = sa::Engine::Current();
  const std::int32_t target = amount + money;
  // Stored before the roll-up starts, so quitting during it loses nothing.
  engine.Settings().SetInt("Money", target);
  engine.Settings().SaveOrLog();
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
  if (engine.Settings().GetInt("Haptic", 0) == 0) engine.GetHaptics().Play(static_cast<int>(pattern));
}

sa::Routine GameController::UpdateMoney() {
  for (;;) {
    if (MainUiController* hud = MainUiController::Instance()) hud->UpdateMoney();
    co_await sa::NextFrame{};
  }
}
