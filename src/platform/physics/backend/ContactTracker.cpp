/*
 * Turns the contact points Bullet holds after a step into events for pairs that have just begun to
 * touch. Collect flattens the manifolds into one entry per point, reduces them to the deepest per
 * pair, then compares that sorted list with the one from the previous call; pairs absent there go
 * through MakeEvent. The touching list is the memory between calls, so Collect has to run once
 * after each step.
 */
#include "platform/physics/backend/ContactTracker.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/backend/BodyRecord.h"
#include "platform/physics/backend/BulletWorld.h"
#include "platform/physics/backend/ColliderRecord.h"
#include "platform/physics/backend/Convert.h"
#include "platform/physics/backend/PairFilter.h"

namespace sa::physics {
namespace {

// A solid pair touches from the step the solver first acts on it, which is while it is still
// within Bullet's contact margin (a few hundredths of a unit); then the velocities reported are
// those of the impact. Triggers need real overlap.
constexpr float SolidTouchDistance = 1e30f;

// A collider without a body, or whose body is out of the world, counts as standing still.
Vec3 VelocityAt(const ColliderRecord& record, const btVector3& point) {
  const BodyRecord* body = record.owner;
  if (!body || !body->inWorld) return Vec3(0);
  return ToVec3(body->PreStepVelocityAt(point));
}

}  // namespace

ContactTracker::ContactTracker() {
  current.reserve(ReservedTouches);
  touching.reserve(ReservedTouches);
  nextTouching.reserve(ReservedTouches);
  events.reserve(ReservedTouches);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const PairFilter& filter) {
  current.clear();
  events.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const Proxy& proxyA = BulletWorld::ProxyOf(*manifold->getBody0());
    const Proxy& proxyB = BulletWorld::ProxyOf(*manifold->getBody1());
    // Bullet keeps the points of pairs it no longer processes; our rules decide what counts.
    if (!filter.Wants(proxyA, proxyB)) continue;
    const bool trigger = proxyA.trigger || proxyB.trigger;
    const float touchDistance = trigger ? 0.0f : SolidTouchDistance;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      if (point.getDistance() > touchDistance) continue;
      ColliderRecord* a = ColliderAt(proxyA, point.m_index0);
      ColliderRecord* b = ColliderAt(proxyB, point.m_index1);
      if (!a || !b || a == b) continue;
      // Wants judges whole Bullet objects; an ignored pair may be just one part of a body, known
      // only once the point's indices are resolved to colliders.
      if (proxyA.hasIgnores && proxyB.hasIgnores && filter.IgnoresColliders(a->serial, b->serial)) continue;
      btVector3 normal = point.m_normalWorldOnB;
      // The lower serial becomes side a, whichever order Bullet used: serials 9 and 4 give a = 4,
      // b = 9. The normal points from b to a, so it turns with the swap.
      if (a->serial > b->serial) {
        std::swap(a, b);
        normal = -normal;
      }
      const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      current.push_back(
          {PairFilter::PairKey(a->serial, b->serial), point.getDistance(), a, b, at, normal, trigger});
    }
  }

  // Deepest point first within a pair, then one entry per pair.
  std::sort(current.begin(), current.end(), [](const Touch& x, const Touch& y) {
    // Overlap is a negative distance, so -0.02 sorts before 0.01 and is the point that survives
    // the erase below.
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  current.erase(std::unique(current.begin(), current.end(),
                            [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                current.end());

  nextTouching.clear();
  std::size_t before = 0;
  // Both lists are sorted by key and then trigger flag, so one forward walk suffices. With 3 and 7
  // touching before and 3 and 5 now, 3 matches, 5 is new, and 7 drops out without an event.
  for (const Touch& touch : current) {
    const TouchId id{touch.key, touch.trigger};
    nextTouching.push_back(id);
    while (before < touching.size() && touching[before] < id) ++before;
    const bool wasTouching = before < touching.size() && touching[before] == id;
    if (!wasTouching) events.push_back(MakeEvent(touch));
  }
  touching.swap(nextTouching);
}

ContactEvent ContactTracker::MakeEvent(const Touch& touch) {
  ContactEvent event;
  event.a = touch.a->collider;
  event.b = touch.b->collider;
  event.bodyA = touch.a->owner ? touch.a->owner->rigidbody : nullptr;
  event.bodyB = touch.b->owner ? touch.b->owner->rigidbody : nullptr;
  event.trigger = touch.trigger;
  event.point = ToVec3(touch.point);
  // Normalizing a near-zero normal would divide by almost nothing, so straight up stands in for
  // it.
  event.normal = ToVec3(touch.normal.fuzzyZero() ? btVector3(0, 1, 0) : touch.normal.normalized());
  event.velocityA = VelocityAt(*touch.a, touch.point);
  event.velocityB = VelocityAt(*touch.b, touch.point);
  return event;
}

}  // namespace sa::physics
