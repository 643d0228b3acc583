/*
 * Opens and closes the settings panel while holding the game in the Setting state. OpenPanel saves
 * the current state in prevState and ClosePanel puts it back, so the two must alternate, with isOn
 * telling which is due. Awake fits the layout once to a device that cannot vibrate.
 */
#include "ui/SettingPanel.h"

#include "aiming/CurveShotHelper.h"
#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"
#include "ui/MainUiController.h"
#include "ui/UiControls.h"

void SettingPanel::Awake() {
  if (!SingletonInitialize()) return;
  UiControls::Bind(close.Get(), [this] {
    // ClosePanel does not check isOn itself; a second press during the shrink would write
    // prevState over the state again.
    if (isOn) ClosePanel();
  });
  const bool canVibrate = sa::Engine::Current().GetHaptics().CanVibrate();
  for (const sa::Ref<sa::GameObject>& part : vibration) {
    if (sa::GameObject* object = part.Get()) object->SetActive(canVibrate);
  }
  if (!canVibrate) CloseVibrationRow();
}

void SettingPanel::CloseVibrationRow() {
  if (vibrationRowHeight <= 0) return;
  if (sa::GameObject* control = close.Get()) {
    if (sa::UiRect* rect = control->GetComponent<sa::UiRect>()) {
      rect->SetAnchoredPosition(rect->AnchoredPosition() + sa::Vec2{0, vibrationRowHeight});
    }
  }
  if (sa::GameObject* backing = card.Get()) {
    if (sa::UiRect* rect = backing->GetComponent<sa::UiRect>()) {
      rect->SetSizeDelta(rect->SizeDelta() - sa::Vec2{0, vibrationRowHeight});
      // With a centred pivot, a height of 600 and a row of 80, the height becomes 520 and the
      // centre rises 40, so the top stays at 300.
      rect->SetAnchoredPosition(rect->AnchoredPosition() + sa::Vec2{0, vibrationRowHeight / 2});
    }
  }
}

void SettingPanel::OpenPanel() {
  // A second open would save Setting as prevState, and closing would then never leave it.
  if (isOn) return;
  isOn = true;
  MainUiController* hud = MainUiController::Instance();
  if (hud) hud->OffRange();
  if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
  if (GameController* game = GameController::Instance()) {
    prevState = game->state;
    game->state = PlayerState::Setting;
  }
  if (hud) hud->Fade(0.7f);
  sa::GameObject* body = paenl.Get();
  if (!body) return;
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  // Ends a closing shrink still running, which would fight the pop-in.
  tweens.KillTarget(body->GetTransform());
  body->SetActive(true);
  tweens.Scale(body->GetTransform(), 1.0f, 0.5f).SetEase(sa::Ease::OutBounce);
}

void SettingPanel::ClosePanel() {
  isOn = false;
  if (GameController* game = GameController::Instance()) game->state = prevState;
  if (MainUiController* hud = MainUiController::Instance()) hud->Fade(0);
  if (sa::GameObject* body = paenl.Get()) {
    sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
    tweens.KillTarget(body->GetTransform());
    tweens.Scale(body->GetTransform(), 0.0f, 0.3f);
  }
}
