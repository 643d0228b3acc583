#pragma once
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchScene.h"

namespace sa::bench {

/// The same scene built straight on Bullet, doing the same work per step: kinematic triggers
/// moved through motion states, the blast, the step, a manifold scan for new trigger pairs,
/// and the probes through `contactTest`.
class RawScene {
 public:
  RawScene();
  ~RawScene();
  void Step(int step);

  std::uint64_t TriggerEntries() const { return entries; }
  std::uint64_t QueryHits() const { return queryHits; }
  int CollisionObjects() const { return world->getNumCollisionObjects(); }

 private:
  btRigidBody& AddBody(btCollisionShape& shape, float mass, const btTransform& pose, int flags);
  void CountNewTriggerPairs();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;
  std::vector<btRigidBody*> triggers;
  std::vector<std::array<btRigidBody*, scene::Ragdoll.size()>> clusters;
  std::array<btVector3, scene::Queries> points;
  std::unique_ptr<btSphereShape> probeShape;
  std::unique_ptr<btCollisionObject> probe;
  std::vector<std::uint64_t> touching, current;
  std::vector<const btCollisionObject*> probeHits;
  std::uint64_t entries = 0;
  std::uint64_t queryHits = 0;
};

}  // namespace sa::bench
