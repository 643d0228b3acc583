#pragma once
#include "platform/animation/StateBehaviour.h"

/// The firing state's behaviour shared by every target: at the state's firing moment it calls
/// `Fire()` on the `Enemy` of the animator's object, once per entry into the state.
class MonsterFireAction : public sa::StateBehaviour {
 public:
  float fireTime = 0.5f;  ///< normalized time of the firing moment
  bool isFire = false;    ///< the shot of this entry has been fired

  /// A new entry: the shot is due again.
  void OnStateEnter(sa::Animator& animator, const sa::StateInfo& state) override;
  /// Fires once the state's normalized time reaches `fireTime`.
  void OnStateUpdate(sa::Animator& animator, const sa::StateInfo& state) override;
};
