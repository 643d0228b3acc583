#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sa {
template <typename T>
class FieldList;
}  // namespace sa
class BulletController;
class Enemy;

/// A small trigger that sits as a child of a target: when the agent's bullet reaches it while
/// the target is still alive, the last-shot cut-scene is cut short and play goes back to the
/// player at once, since that shot did not end the stage. A dead target's check does nothing.
/// The scene holds one, parked far below the world; the agent's last shot puts it just beyond the
/// one target left, across the line from the gun, so a bullet that passes the target without
/// killing it crosses the check, while one that hits has killed it first.
class StopLastCameraCheck : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StopLastCameraCheck";

  /// The bullet of the last bullet contact; tests false once that bullet is gone.
  sa::Ref<BulletController> bullet;

  /// No designer fields: the check reads its target from its parent.
  static void DescribeFields(sa::FieldList<StopLastCameraCheck>& fields);
  /// World units between the target and the check, along the line from the gun.
  static constexpr float BeyondTarget = 0.9f;
  /// Height of the check's centre above the target's feet, world units.
  static constexpr float CentreHeight = 1.0f;
  /// Where a released check waits, out of every flight (world).
  static constexpr sa::Vec3 ParkedPosition{0, -1000, 0};

  /// A bullet contact while the parent's target lives: state `Game` and the last-shot
  /// cut-scene stopped; during the agent's last shot the whole shot is handed back.
  void OnTriggerEnter(sa::Collider& other) override;
  /// Moves the check under `target`, `BeyondTarget` past it on the ground line from `from`
  /// (the gun), facing back along that line.
  void Watch(Enemy& target, const sa::Vec3& from);
  /// Parks the check at `ParkedPosition`, under whatever it last watched.
  void Release();
};
