#pragma once
#include "platform/animation/StateBehaviour.h"

/// On the agent's two firing states: launches the shot once per firing animation, on the first
/// update at or past the firing moment.
class PlayerFireAnimation : public sa::StateBehaviour {
 public:
  /// The behaviour type name controllers use.
  static constexpr const char* TypeName = "PlayerFireAnimation";

  bool isFire = false;    ///< this pass of the state has fired
  float fireTime = 0.5f;  ///< normalized time of the firing moment (designer field "fireTime")

  /// A new pass of the state: not fired yet.
  void OnStateEnter(sa::Animator& animator, const sa::StateInfo& state) override;
  /// Fires (`PlayerController::Fire`) once the state's normalized time has reached `fireTime`.
  void OnStateUpdate(sa::Animator& animator, const sa::StateInfo& state) override;
};
