#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace sa {

class Rigidbody;
namespace physics {
class Backend;
struct ColliderRecord;
}  // namespace physics

/// Base of the box, sphere and capsule colliders. A collider belongs to the nearest active
/// `Rigidbody` on its object or an ancestor and moves with that body; one without a body is
/// static, yet follows its transform at every fixed step (teleported, no sweep), so a tweened
/// prop without a body still stands where it is drawn. A trigger reports overlaps through
/// `OnTriggerEnter` and never pushes anything. The collider's tag and layer are its object's.
/// Dimensions are in the object's local space and scale with its lossy scale (a dynamic body
/// takes a new scale of its own object when it is next rebuilt).
class Collider : public Component {
 public:
  ~Collider() override;

  /// Which concrete shape this is.
  ColliderShape Shape() const { return shape; }
  /// True for a trigger: it reports overlaps and has no contact response.
  bool IsTrigger() const { return trigger; }
  /// Makes this a trigger or a solid collider; it is placed anew at the next sync.
  void SetTrigger(bool isTrigger);
  /// Centre of the shape in the object's local space.
  const Vec3& Center() const { return center; }
  /// Moves the shape's centre; it is rebuilt at the next sync.
  void SetCenter(const Vec3& localCenter);
  /// The active `Rigidbody` this collider moves with (own object or nearest ancestor), or
  /// nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;

  /// Joins the physics world of the object's scene world.
  void OnEnable() final;
  /// Leaves the physics world at once.
  void OnDisable() final;

 protected:
  /// For the concrete colliders.
  Collider(ColliderShape shape, const Vec3& center, bool trigger);
  /// Subclasses call this after changing a dimension so the physics world rebuilds the shape.
  void ShapeChanged();
  /// Declares the designer fields every collider has, "center" and "isTrigger", for the
  /// concrete collider type `T`.
  template <typename T>
  static void DescribeColliderFields(FieldList<T>& fields) {
    fields.Add("center", static_cast<Vec3 T::*>(&Collider::center))
        .Add("isTrigger", static_cast<bool T::*>(&Collider::trigger));
  }

 private:
  friend class physics::Backend;
  ColliderShape shape;
  Vec3 center;
  bool trigger;
  physics::Backend* backend = nullptr;
  physics::ColliderRecord* record = nullptr;
};

}  // namespace sa
