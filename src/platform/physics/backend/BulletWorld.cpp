#include "platform/physics/backend/BulletWorld.h"

namespace sa::physics {

/// Runs our pair rules for every pair at every step, so changes to layers, ignores and kinds
/// take effect at once; contact points Bullet still holds for a pair that stopped qualifying
/// get no response either.
class BulletWorld::FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const PairFilter& filter)
      : btCollisionDispatcher(configuration), filter(filter) {}

  // Our rules first: they turn most pairs away from what they hold in the proxies, before
  // Bullet's own checks reach into both objects.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return filter.Wants(ProxyOf(*a), ProxyOf(*b)) && btCollisionDispatcher::needsCollision(a, b);
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return filter.Wants(ProxyOf(*a), ProxyOf(*b)) && btCollisionDispatcher::needsResponse(a, b);
  }

 private:
  const PairFilter& filter;
};

/// Keeps pairs that can never matter out of the pair cache. Our own group and mask bits stay
/// in force (a body without any solid part has none).
class BulletWorld::BroadphaseFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    return PairFilter::BroadphaseWants(ProxyOf(*objectA), ProxyOf(*objectB));
  }
};

BulletWorld::BulletWorld(const PairFilter& filter, int solverIterations) {
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<FilteringDispatcher>(configuration.get(), filter);
  broadphaseFilter = std::make_unique<BroadphaseFilter>();
  broadphase = std::make_unique<btDbvtBroadphase>();
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(broadphaseFilter.get());
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                       configuration.get());
  dynamics->getSolverInfo().m_numIterations = solverIterations;
  // Static colliders only move when our sync moves them, and it refreshes their bounds then.
  dynamics->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

}  // namespace sa::physics
