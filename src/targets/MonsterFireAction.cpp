/*
 * Clears a flag on state entry and sets it at the first update that reaches the firing moment.
 */
#include "targets/MonsterFireAction.h"

#include "platform/animation/Animator.h"
#include "targets/Enemy.h"

void MonsterFireAction::OnStateEnter(sa::Animator& animator, const sa::StateInfo& state) {
  (void)animator;
  (void)state;
  isFire = false;
}

void MonsterFireAction::OnStateUpdate(sa::Animator& animator, const sa::StateInfo& state) {
  // An update that jumps from 0.48 to 0.53 still fires at the default 0.5.
  if (isFire || state.normalizedTime < fireTime) return;
  if (Enemy* shooter = animator.GetGameObject().GetComponent<Enemy>()) shooter->Fire();
  isFire = true;
}
