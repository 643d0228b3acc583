/*
 * Ties the launch to the animation's progress; `isFire` stays set until the state is entered
 * again, so later updates cannot fire twice.
 */
#include "aiming/PlayerFireAnimation.h"

#include "aiming/PlayerController.h"

void PlayerFireAnimation::OnStateEnter(sa::Animator& animator, const sa::StateInfo& state) {
  (void)animator;
  (void)state;
  isFire = false;
}

void PlayerFireAnimation::OnStateUpdate(sa::Animator& animator, const sa::StateInfo& state) {
  (void)animator;
  if (isFire || state.normalizedTime < fireTime) return;
  if (PlayerController* player = PlayerController::Instance()) player->Fire();
  isFire = true;
}
