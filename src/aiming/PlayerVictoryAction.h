#pragma once
#include "platform/animation/StateBehaviour.h"

/// On the agent's victory state: marks the round cleared and then moves the stage flow on, 0.2 s
/// into the animation when the designer's pass switch is set, else when the animation ends.
class PlayerVictoryAction : public sa::StateBehaviour {
 public:
  /// The behaviour type name controllers use.
  static constexpr const char* TypeName = "PlayerVictoryAction";

  /// Game seconds into the victory after which a pass-switch run moves on.
  static constexpr float PassAdvanceDelay = 0.2f;

  /// Fills the round marker; with the pass switch, plays "Victory" and moves on after the delay.
  void OnStateEnter(sa::Animator& animator, const sa::StateInfo& state) override;
  /// Without the pass switch, moves on.
  void OnStateExit(sa::Animator& animator, const sa::StateInfo& state) override;

  /// The stage's end script when it has one; otherwise ends aiming, resets time and goes on to
  /// the next round or stage.
  static void Advance();
};
