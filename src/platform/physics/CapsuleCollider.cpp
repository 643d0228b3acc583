/*
 * Sets up a capsule collider and changes its dimensions or axis, each setter storing the new value
 * before it reports the shape as changed.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/base/Assert.h"

namespace sa {

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def)
    : Collider(ColliderShape::Capsule, def.center, def.isTrigger),
      radius(def.radius),
      height(def.height),
      direction(def.direction) {
  // Height may be less than twice the radius: radius 0.5 with height 0.6 passes and gives a
  // sphere.
  SA_ASSERT(radius > 0 && height >= 0, "CapsuleCollider: radius must be positive and height not negative");
}

void CapsuleCollider::SetRadius(float localRadius) {
  SA_ASSERT(localRadius > 0, "physics: " + ObjectPath() + ": CapsuleCollider: radius must be positive");
  radius = localRadius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float localHeight) {
  // Not compared with the radius, so the two can be set in either order.
  SA_ASSERT(localHeight >= 0, "physics: " + ObjectPath() + ": CapsuleCollider: height must not be negative");
  height = localHeight;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection axis) {
  direction = axis;
  ShapeChanged();
}

}  // namespace sa
