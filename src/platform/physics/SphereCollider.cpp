/*
 * Keeps a sphere's unscaled radius positive, both at creation and when it is set, and calls
 * ShapeChanged after a change so the shape gets rebuilt.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/base/Assert.h"

namespace sa {

SphereCollider::SphereCollider(const SphereColliderDef& def)
    : Collider(ColliderShape::Sphere, def.center, def.isTrigger), radius(def.radius) {
  SA_ASSERT(radius > 0, "SphereCollider: radius must be positive");
}

void SphereCollider::SetRadius(float localRadius) {
  SA_ASSERT(localRadius > 0, "physics: " + ObjectPath() + ": SphereCollider: radius must be positive");
  radius = localRadius;
  ShapeChanged();
}

}  // namespace sa
