/*
 * Moves the stage flow on after a victory, by one of two routes chosen by the pass switch. With it
 * set, entering the state starts a short timer that calls Advance; otherwise leaving the state
 * calls it.
 */
#include "aiming/PlayerVictoryAction.h"

#include "aiming/CurveShotHelper.h"
#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "core/Utility.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "ui/MainUiController.h"
#include "ui/MenuUiController.h"

namespace {

bool Pass() {
  GameController* game = GameController::Instance();
  return game && game->pass;
}

}  // namespace

void PlayerVictoryAction::OnStateEnter(sa::Animator& animator, const sa::StateInfo& state) {
  (void)state;
  const StageManager* stages = StageManager::Existing();
  if (MenuUiController* menu = MenuUiController::Instance(); menu && stages) menu->RoundClear(stages->round);
  if (!Pass()) return;
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->AllStopEffectSound();
    audio->PlayEffectSoundStart("Victory", 1, animator.GetTransform());
  }
  sa::Engine::Current().Tweens().CreateSequence().AppendInterval(PassAdvanceDelay).AppendCallback([] {
    Advance();
  });
}

void PlayerVictoryAction::OnStateExit(sa::Animator& animator, const sa::StateInfo& state) {
  (void)animator;
  (void)state;
  // With the switch set, the timer from OnStateEnter advances instead, so the switch must keep its
  // value while the state runs, or Advance could run twice or not at all.
  if (!Pass()) Advance();
}

void PlayerVictoryAction::Advance() {
  StageManager* stages = StageManager::Instance();
  // Returns before the aiming and time clean-up below when an end event takes over.
  if (!stages || stages->IsEndEvent()) return;
  if (MainUiController* hud = MainUiController::Instance()) hud->OffRange();
  if (CurveShotHelper* aiming = CurveShotHelper::Instance()) aiming->OffCurveShot();
  Utility::TimeReset();
  stages->CheckNextStage();
}
