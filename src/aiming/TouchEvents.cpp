#include "aiming/TouchEvents.h"

#include "aiming/CurveShotHelper.h"
#include "aiming/PlayerController.h"
#include "core/GameController.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"
#include "ui/TutorialPanel.h"

void TouchEvents::OnEnable() { sa::Engine::Current().GetInput().AddListener(*this); }

void TouchEvents::OnDisable() { sa::Engine::Current().GetInput().RemoveListener(*this); }

bool TouchEvents::IsPointerOverUIObject() {
  return IsPointerOverUIObject(sa::Engine::Current().GetInput().PrimaryPointerPosition());
}

bool TouchEvents::IsPointerOverUIObject(sa::Vec2 position) {
  return sa::Engine::Current().Ui().IsOverElement(position);
}

bool TouchEvents::IsPlayMode() {
  const GameController& game = GameController::Require();
  if (game.state != PlayerState::Game && game.state != PlayerState::Menu) return false;
  if (game.uiType == UiType::NextStage) return false;
  return PlayerController::Require().state == STATE::IDLE;
}

void TouchEvents::HandleFingerDown(const sa::PointerEvent& finger) {
  if (IsPointerOverUIObject(finger.position)) {
    // A tap anywhere on the interface closes the tutorial card; it never aims.
    TutorialPanel* tutorial = TutorialPanel::Instance();
    if (tutorial && tutorial->isPanelOpen) tutorial->OffTutorial();
    return;
  }
  if (!IsPlayMode()) return;
  isTouchDown = true;
  // In the menu this very touch starts the stage, and still aims.
  MenuUiController::Require().EndMenu();
  fingerTouchPoint = finger.position;
  touchFinger = finger.fingerId;
  sa::Engine::Current().GetTime().SetFixedDeltaTime(AimingFixedDeltaTime);
  MainUiController::Require().OnRagne(fingerTouchPoint);
  CurveShotHelper::Require().OnCurveShot(fingerTouchPoint);
}

void TouchEvents::HandleFingerSet(const sa::PointerEvent& finger) {
  // The stroke follows its own finger for as long as it runs, even while play refuses touches;
  // another finger on the screen does not bend it.
  if (isTouchDown && finger.fingerId == touchFinger) CurveShotHelper::Require().FollowFinger(finger.position);
  if (!isTouchDown || !IsPlayMode()) return;
  // Called for its effect: it sets the slow motion for where the finger is.
  (void)MainUiController::Require().IsDotInRange();
}

void TouchEvents::HandleFingerUp(const sa::PointerEvent& finger) {
  if (!IsPlayMode() || !isTouchDown) return;
  isTouchDown = false;
  // Judged where the finger lifted, not where the HUD's dot last caught up with it.
  MainUiController::Require().MoveDot(finger.position);
  MainUiController::Require().OffRange();
  const Stroke& stroke = CurveShotHelper::Require().OffCurveShot();
  if (MainUiController::Require().IsDotInRange()) {
    // Lifted where it went down: no shot. The range test just set the near-range slow motion.
    Utility::SetTimeScale(Utility::DefualtTimeScale);
  } else {
    PlayerController::Require().FireAction(stroke);
  }
  sa::Engine::Current().GetTime().SetFixedDeltaTime(DefaultFixedDeltaTime);
}
