#pragma once
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The player agent: its state, its gun and its shots.
class PlayerController : public GenericSingletonClass<PlayerController> {
 public:
  static constexpr const char* TypeName = "PlayerController";
  STATE state = STATE::IDLE;         ///< the agent's own state
  sa::Ref<sa::GameObject> hitPoint;  ///< the gun's muzzle, where flight paths start

  static void DescribeFields(sa::FieldList<PlayerController>& fields) {
    fields.Add("hitPoint", &PlayerController::hitPoint);
  }
  void Awake() override { SingletonInitialize(); }
  /// Puts the agent back in its ready pose for a new attempt (filled in with the shooting).
  void Reset() {}
  /// Fires along the drawn path (filled in with the shooting).
  virtual void FireAction() {}
};
