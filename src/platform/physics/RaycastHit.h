#pragma once
#include "platform/base/Math.h"

namespace sa {

class Collider;

/// The nearest hit of `PhysicsWorld::Raycast`.
struct RaycastHit {
  Collider* collider = nullptr;  ///< the collider hit; valid until it is destroyed
  Vec3 point{0, 0, 0};           ///< world point of the hit
  Vec3 normal{0, 0, 0};          ///< unit surface normal at the hit
  float distance = 0;            ///< world units from the ray's origin
};

}  // namespace sa
