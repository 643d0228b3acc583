#pragma once
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "platform/base/Math.h"

namespace sa {
class Collider;
}

namespace sa::physics {

/// A collider's Bullet shape with its scale baked in, centred on the collider's centre.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0;  ///< cubic world units, for the centre of mass
};

/// Builds the shape of `collider` for an object of lossy scale `scale`.
BuiltShape BuildShape(const Collider& collider, const Vec3& scale);

}  // namespace sa::physics
