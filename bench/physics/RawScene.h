#pragma once
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchScene.h"

namespace sa::bench {

/// The same scene built straight on Bullet, doing the same work per step as the wrapper does
/// underneath: the same objects added in the same order with the same settings (so the two
/// simulations agree to the bit and their counts can be checked against each other), the
/// triggers moved as collision objects, the blast, the step, a manifold scan for new trigger
/// touches, and the probes as a broadphase box test followed by GJK on each candidate.
class RawScene {
 public:
  RawScene();
  ~RawScene();
  RawScene(const RawScene&) = delete;
  RawScene& operator=(const RawScene&) = delete;

  void Step(int step);
  /// Trigger entries as the wrapper's handlers hear them: one per trigger side of a new touch.
  std::uint64_t TriggerEntries() const { return entries; }
  /// Colliders the probes found, summed over every probe of every step.
  std::uint64_t QueryHits() const { return queryHits; }
  int CollisionObjects() const { return world->getNumCollisionObjects(); }

 private:
  /// Motion state of a kinematic body: hands Bullet the pose it was given, ignores write-backs.
  class KinematicMotion final : public btMotionState {
   public:
    void getWorldTransform(btTransform& out) const override { out = target; }
    void setWorldTransform(const btTransform& pose) override { (void)pose; }
    btTransform target = btTransform::getIdentity();
  };
  struct Body {
    std::unique_ptr<btRigidBody> body;
    btEmptyShape empty;
    KinematicMotion motion;
  };

  btRigidBody& AddDynamicPart(btCollisionShape& shape, float mass, const btTransform& pose);
  btRigidBody& AddKinematicEmpty(const btTransform& pose);
  btCollisionObject& AddObject(btCollisionShape& shape, const btTransform& pose, int flags, int activation);
  void AddJoint(const scene::Part& part, const Vec3& partWorld, btRigidBody& body, const Vec3& parentWorld,
                btRigidBody& parent);
  void CountNewTriggerTouches();
  bool Probe(const btConvexShape& shape, const btTransform& pose, const btCollisionObject& object) const;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;
  std::vector<Body*> triggerBodies;
  std::vector<btCollisionObject*> triggers;
  std::vector<std::array<btRigidBody*, scene::Ragdoll.size()>> clusters;
  std::array<btVector3, scene::Queries> points;
  std::unique_ptr<btSphereShape> probeShape;
  std::vector<const btCollisionObject*> candidates;
  std::vector<std::uint64_t> touching, current;
  std::uint64_t entries = 0;
  std::uint64_t queryHits = 0;
};

}  // namespace sa::bench
