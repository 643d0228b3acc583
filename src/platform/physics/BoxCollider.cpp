/*
 * Builds a box collider from its definition and resizes it later, requiring positive edge lengths
 * both times.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/base/Assert.h"

namespace sa {

BoxCollider::BoxCollider(const BoxColliderDef& def)
    : Collider(ColliderShape::Box, def.center, def.isTrigger), size(def.size) {
  // The test is strict on each edge, so a flat box such as {1, 0, 1} fails.
  SA_ASSERT(size.x > 0 && size.y > 0 && size.z > 0, "BoxCollider: size must be positive");
}

void BoxCollider::SetSize(const Vec3& localSize) {
  SA_ASSERT(localSize.x > 0 && localSize.y > 0 && localSize.z > 0,
            "physics: " + ObjectPath() + ": BoxCollider: size must be positive");
  size = localSize;
  ShapeChanged();
}

}  // namespace sa
