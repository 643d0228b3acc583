/*
 * Answers overlap and ray queries in two stages: a coarse pass over Bullet objects, then an exact
 * test that names a single collider. Accepts applies the layer and trigger rules for both kinds of
 * query. For a body it has to run per part, because the parts may sit on objects with different
 * layers. Overlap keeps its working lists in the engine between calls to reuse their memory, so
 * two overlap queries on one engine must not run at the same time.
 */
#include "platform/physics/backend/QueryEngine.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/backend/BodyRecord.h"
#include "platform/physics/backend/BulletWorld.h"
#include "platform/physics/backend/ColliderRecord.h"
#include "platform/physics/backend/Convert.h"
#include "platform/scene/GameObject.h"

namespace sa::physics {
namespace {

// Longest ray we trace; a longer one loses precision for nothing in a scene this size.
constexpr float MaxRayLength = 1e5f;

// Gathers the objects whose broadphase boxes meet the query box; returning true lets the traversal
// go on.
class CandidateCollector final : public btBroadphaseAabbCallback {
 public:
  explicit CandidateCollector(std::vector<const btCollisionObject*>& out) : out(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& out;
};

bool AabbOverlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
  // Boxes that merely touch count as overlapping, so the later exact test gets to decide.
  return minA.x() <= maxB.x() && maxA.x() >= minB.x() && minA.y() <= maxB.y() && maxA.y() >= minB.y() &&
         minA.z() <= maxB.z() && maxA.z() >= minB.z();
}

// Tests two convex shapes exactly, with touching counted as overlap. Spheres take a shortcut, and
// other pairs go through GJK, with EPA for shapes that interpenetrate too deeply for GJK alone.
bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB) {
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    // A Bullet sphere's margin is its radius. Radii 1 and 0.5 at distance 1.5 give 2.25 <= 2.25,
    // an overlap.
    const float reach = a.getMargin() + b.getMargin();
    return (poseA.getOrigin() - poseB.getOrigin()).length2() <= reach * reach;
  }
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector detector(&a, &b, &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  btPointCollector output;
  detector.getClosestPoints(input, output, nullptr);
  // The distance is negative when the shapes penetrate; without a result it holds no usable value.
  return output.m_hasResult && output.m_distance <= 0;
}

/// Keeps the nearest hit that the query accepts, resolving a body's parts by child index.
class NearestRay final : public btCollisionWorld::RayResultCallback {
 public:
  NearestRay(LayerMask mask, QueryTriggers triggers) : mask(mask), triggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Proxy& target = BulletWorld::ProxyOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // The part that will be hit is not known yet, so a body with parts passes here and
    // addSingleResult judges the part.
    if (target.isBody) return !target.body->parts.empty();
    return target.single && QueryEngine::Accepts(*target.single, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // A ray that starts inside a shape reports it at fraction 0; such a shape is not in the way.
    if (result.m_hitFraction <= 0) return m_closestHitFraction;
    const Proxy& target = BulletWorld::ProxyOf(*result.m_collisionObject);
    // For a compound shape Bullet reports the child's index in the triangle field; -1 stands for a
    // shape without children.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderRecord* record = ColliderAt(target, child);
    // Returning the unchanged fraction keeps the ray at its present length, so a rejected collider
    // does not hide those behind it.
    if (!record || !QueryEngine::Accepts(*record, mask, triggers)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace
                 ? result.m_hitNormalLocal
                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit = record;
    // The returned fraction shortens the ray, so Bullet reports later hits only if they are
    // nearer; that is why no comparison is made here.
    return result.m_hitFraction;
  }

  const ColliderRecord* hit = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  LayerMask mask;
  QueryTriggers triggers;
};

}  // namespace

bool QueryEngine::Accepts(const ColliderRecord& record, LayerMask mask, QueryTriggers triggers) {
  const Collider& collider = *record.collider;
  if (triggers == QueryTriggers::Ignore && collider.IsTrigger()) return false;
  // Bit n of the mask admits layer n: mask 5 lets layers 0 and 2 through. The layer comes from the
  // collider's own object, not from its body's.
  return (mask >> (collider.GetGameObject().Layer() & 31)) & 1u;
}

std::size_t QueryEngine::Overlap(const btConvexShape& shape, const btTransform& pose, LayerMask mask,
                                 QueryTriggers triggers, std::vector<Collider*>& results) {
  // Earlier contents of results are dropped, even when nothing is found.
  results.clear();
  candidates.clear();
  found.clear();
  btVector3 queryMin, queryMax;
  shape.getAabb(pose, queryMin, queryMax);
  CandidateCollector collector(candidates);
  bullet.Broadphase().aabbTest(queryMin, queryMax, collector);

  for (const btCollisionObject* object : candidates) {
    const Proxy& target = BulletWorld::ProxyOf(*object);
    const btTransform& objectPose = object->getWorldTransform();
    if (!target.isBody) {
      const ColliderRecord* record = target.single;
      if (!record || !Accepts(*record, mask, triggers)) continue;
      // The cast holds because BuildShape makes boxes, spheres and capsules, which are all convex.
      const auto& convex = static_cast<const btConvexShape&>(*object->getCollisionShape());
      if (ConvexOverlap(shape, pose, convex, objectPose)) found.push_back(record);
      continue;
    }
    const BodyRecord& body = *target.body;
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
      const ColliderRecord& part = *body.parts[i];
      if (!Accepts(part, mask, triggers)) continue;
      // Child i of the compound must belong to part i, so both lists have to keep the same order.
      // Without a compound the part's shape sits directly at the body's transform.
      const btTransform partPose =
          body.compound ? objectPose * body.compound->getChildTransform(static_cast<int>(i)) : objectPose;
      const auto& convex = static_cast<const btConvexShape&>(*part.shape);
      btVector3 partMin, partMax;
      convex.getAabb(partPose, partMin, partMax);
      // A large body can be a candidate while most of its parts are far away; this spares them the
      // costly exact test.
      if (!AabbOverlap(queryMin, queryMax, partMin, partMax)) continue;
      if (ConvexOverlap(shape, pose, convex, partPose)) found.push_back(&part);
    }
  }

  // Broadphase order depends on its internal tree, so sorting by serial makes the result
  // repeatable.
  std::sort(found.begin(), found.end(),
            [](const ColliderRecord* x, const ColliderRecord* y) { return x->serial < y->serial; });
  for (const ColliderRecord* record : found) results.push_back(record->collider);
  return results.size();
}

bool QueryEngine::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                          QueryTriggers triggers, RaycastHit& hit) {
  const float length = glm::length(direction);
  // Written as a negation so that a NaN distance is refused as well. A direction too short to
  // normalize is a miss, not an error.
  if (length < 1e-8f || !(maxDistance > 0)) return false;
  // An infinite maxDistance also becomes a finite end point here.
  const float distance = std::min(maxDistance, MaxRayLength);
  const Vec3 unit = direction / length;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * distance);
  NearestRay nearest(mask, triggers);
  bullet.Dynamics().rayTest(from, to, nearest);
  if (!nearest.hit) return false;
  hit.collider = nearest.hit->collider;
  // The fraction refers to the clamped length: 0.25 of a 100 unit ray is 25 units, whatever the
  // length of direction.
  hit.distance = nearest.m_closestHitFraction * distance;
  hit.point = origin + unit * hit.distance;
  // A zero normal cannot be normalized and is passed on as zero.
  hit.normal = ToVec3(nearest.normal.fuzzyZero() ? btVector3(0, 0, 0) : nearest.normal.normalized());
  return true;
}

}  // namespace sa::physics
