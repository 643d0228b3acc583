#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerRegistry.h"

namespace sa {
class Collider;
}

namespace sa::physics {

class BulletWorld;
struct ColliderRecord;

/// Overlap and ray queries against what is in the Bullet world, resolved to single colliders
/// (a body's parts are tested one by one, each against its own object's layer).
class QueryEngine {
 public:
  explicit QueryEngine(BulletWorld& bullet) : bullet(bullet) {}

  /// Colliders overlapping `shape` at `pose`, sorted by registration order, into `results`.
  std::size_t Overlap(const btConvexShape& shape, const btTransform& pose, LayerMask mask,
                      QueryTriggers triggers, std::vector<Collider*>& results);
  /// Nearest hit along a ray; false when nothing is hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
               QueryTriggers triggers, RaycastHit& hit);

  /// True when `record` passes a query's layer mask and trigger setting.
  static bool Accepts(const ColliderRecord& record, LayerMask mask, QueryTriggers triggers);

 private:
  BulletWorld& bullet;
  std::vector<const btCollisionObject*> candidates;
  std::vector<const ColliderRecord*> found;
};

}  // namespace sa::physics
