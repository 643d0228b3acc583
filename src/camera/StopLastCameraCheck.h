#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sa {
template <typename T>
class FieldList;
}  // namespace sa
class BulletController;

/// A small trigger that sits as a child of a target: when the agent's bullet reaches it while
/// the target is still alive, the last-shot cut-scene is cut short and play goes back to the
/// player at once, since that shot did not end the stage. A dead target's check does nothing.
class StopLastCameraCheck : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StopLastCameraCheck";

  /// The bullet of the last bullet contact; tests false once that bullet is gone.
  sa::Ref<BulletController> bullet;

  /// No designer fields: the check reads its target from its parent.
  static void DescribeFields(sa::FieldList<StopLastCameraCheck>& fields);
  /// A bullet contact while the parent's target lives: state `Game` and the last-shot
  /// cut-scene stopped.
  void OnTriggerEnter(sa::Collider& other) override;
};
