#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// Drives the agent's animator: shots, moves, landing and the victory.
class PlayerAnimatorController : public GenericSingletonClass<PlayerAnimatorController> {
 public:
  static constexpr const char* TypeName = "PlayerAnimatorController";

  static void DescribeFields(sa::FieldList<PlayerAnimatorController>&) {}
  void Awake() override { SingletonInitialize(); }
  /// Plays the victory; its end hands over to the stage's end script.
  void Victory() {}
  /// Back to the idle pose.
  void ResetAnimation() {}
  /// Starts with the landing animation.
  void Landing() {}
};
