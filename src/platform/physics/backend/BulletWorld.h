#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/backend/PairFilter.h"

namespace sa::physics {

/// The Bullet objects of one simulation (configuration, dispatcher, broadphase, solver and the
/// dynamics world), wired to our pair filter. Everything added to the world must be removed
/// before this is destroyed.
class BulletWorld {
 public:
  BulletWorld(const PairFilter& filter, int solverIterations);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& Dynamics() { return *dynamics; }
  const btDiscreteDynamicsWorld& Dynamics() const { return *dynamics; }
  btCollisionDispatcher& Dispatcher() { return *dispatcher; }
  btBroadphaseInterface& Broadphase() { return *broadphase; }

  /// The proxy behind a Bullet object (every object we add carries one).
  static const Proxy& ProxyOf(const btCollisionObject& object) {
    return *static_cast<const Proxy*>(object.getUserPointer());
  }

 private:
  class FilteringDispatcher;
  class BroadphaseFilter;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btOverlapFilterCallback> broadphaseFilter;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
};

}  // namespace sa::physics
