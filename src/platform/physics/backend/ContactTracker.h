#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace sa {
class Collider;
class Rigidbody;
}  // namespace sa

namespace sa::physics {

class PairFilter;
struct ColliderRecord;

/// A collider pair that started touching in the last step, with what its handlers are told.
/// Side `a` is the collider registered first.
struct ContactEvent {
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;  ///< the colliders' bodies when the step ran (null: static)
  bool trigger = false;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  ///< from b towards a
  Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

/// Works out, after each step, which collider pairs touch and which of them did not touch
/// after the step before. Its vectors keep their capacity, so a steady scene does not allocate.
class ContactTracker {
 public:
  /// Touching pairs room is made for up front: a game scene's busiest moment (a ragdoll on the
  /// floor while shots land) stays below it, so the first impacts of a stage do not allocate.
  static constexpr std::size_t ReservedTouches = 512;

  ContactTracker();
  /// Scans Bullet's contact manifolds and lists the pairs that started touching, ordered by
  /// the colliders' serials.
  void Collect(btCollisionDispatcher& dispatcher, const PairFilter& filter);
  /// Pairs that started touching in the last step.
  const std::vector<ContactEvent>& Events() const { return events; }
  /// Pairs touching after the last step.
  std::size_t TouchingCount() const { return touching.size(); }

 private:
  struct Touch {
    std::uint64_t key;
    float distance;
    ColliderRecord* a;
    ColliderRecord* b;
    btVector3 point;
    btVector3 normal;  ///< from b towards a
    bool trigger;
  };
  /// A touching pair; a pair that turns from solid to trigger (or back) touches anew.
  struct TouchId {
    std::uint64_t key;
    bool trigger;
    auto operator<=>(const TouchId&) const = default;
  };
  static ContactEvent MakeEvent(const Touch& touch);

  std::vector<Touch> current;
  std::vector<TouchId> touching;
  std::vector<TouchId> nextTouching;
  std::vector<ContactEvent> events;
};

}  // namespace sa::physics
