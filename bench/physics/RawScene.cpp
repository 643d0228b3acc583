/*
 * Builds the shared benchmark scene directly on Bullet and steps it. The constructor creates the
 * world, the floor, the jointed ragdolls, the kinematic triggers and one probe sphere that all
 * queries reuse. Step moves the triggers, pushes one ragdoll, advances the world, counts trigger
 * pairs that began to touch and then runs the queries; the counting reads the contacts left by the
 * simulation, so it has to follow it. Bullet only gets raw pointers, while the scene's vectors own
 * the objects behind them.
 */
#include "RawScene.h"

#include <algorithm>

namespace sa::bench {
namespace {

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

/// Basis whose x is `x` and whose z is `z` (perpendicular to it).
btMatrix3x3 Basis(const btVector3& x, const btVector3& z) {
  // z cross x completes a right-handed basis: x (1, 0, 0) and z (0, 0, 1) give y (0, 1, 0). The
  // matrix constructor takes rows, so the axes are spread out to become columns.
  const btVector3 y = z.cross(x);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// Collects what the probe overlaps, one entry per contact, so an object can appear several times
// and the caller has to remove duplicates. It writes to the caller's vector, whose capacity is
// reused between queries.
class ProbeCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  explicit ProbeCallback(std::vector<const btCollisionObject*>& hits) : hits(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Leaves out the triggers, which are the objects carrying this flag.
    return !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    (void)a;
    // Bullet also reports near contacts; a positive distance is a gap and does not count as
    // overlap.
    if (point.getDistance() <= 0) hits.push_back(b->getCollisionObject());
    return 0;
  }

 private:
  std::vector<const btCollisionObject*>& hits;
};

}  // namespace

RawScene::RawScene() {
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    configuration.get());
  world->setGravity({0, -9.81f, 0});

  // Bullet boxes take half extents: this slab is 1 thick and centred at -0.5, so its top lies at y
  // = 0. Zero mass makes it static.
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)));
  AddBody(*shapes.back(), 0, btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}), 0);

  for (int c = 0; c < scene::Clusters; ++c) {
    const Vec3 origin = scene::ClusterOrigin(c);
    // Bodies by part index, so a part can find its parent; this relies on parents coming first in
    // the table.
    std::array<btRigidBody*, scene::Ragdoll.size()> cluster{};
    for (std::size_t i = 0; i < scene::Ragdoll.size(); ++i) {
      const scene::Part& part = scene::Ragdoll[i];
      switch (part.shape) {
        case scene::PartShape::Box:
          shapes.push_back(std::make_unique<btBoxShape>(Bt(part.size * 0.5f)));
          break;
        case scene::PartShape::Sphere:
          shapes.push_back(std::make_unique<btSphereShape>(part.size.x));
          break;
        case scene::PartShape::CapsuleX:
          // Bullet wants the length between the cap centres, not the full height: an arm of height
          // 0.3 and radius 0.05 passes 0.2.
          shapes.push_back(std::make_unique<btCapsuleShapeX>(part.size.x, part.size.y - 2 * part.size.x));
          break;
        case scene::PartShape::CapsuleY:
          shapes.push_back(std::make_unique<btCapsuleShape>(part.size.x, part.size.y - 2 * part.size.x));
          break;
      }
      const btTransform pose(btQuaternion::getIdentity(), Bt(origin + part.position));
      btRigidBody& body = AddBody(*shapes.back(), part.mass, pose, 0);
      // Bullet scales the spin by (1 - damping) to the power of the time step, so this value makes
      // it decay as exp(-0.05 t). Linear damping stays off.
      body.setDamping(0, 1 - std::exp(-0.05f));
      body.setSleepingThresholds(0.2f, 14 * 3.14159265f / 180);
      cluster[i] = &body;
      if (part.parent < 0) continue;
      btRigidBody& parent = *cluster[static_cast<std::size_t>(part.parent)];
      // Plain addition is enough because every body starts unrotated. The chest of cluster 0 gets
      // y = 0.5 + 1.3 - 0.175 = 1.625.
      const btVector3 pivot = Bt(origin + part.position + part.anchor);
      btTransform jointWorld;
      jointWorld.setOrigin(pivot);
      if (part.joint == scene::PartJoint::Cone) {
        const btVector3 twist = Bt(scene::TwistAxis(part));
        // Removes the part of z that lies along the twist axis, as Basis needs perpendicular axes.
        // A twist axis along z would leave nothing to normalise; the anchors in the table all lie
        // along x or y.
        const btVector3 swing = (btVector3(0, 0, 1) - twist * twist.dot({0, 0, 1})).normalized();
        jointWorld.setBasis(Basis(twist, swing));
      } else {
        const btVector3 axis = Bt(scene::HingeAxis(part));
        // The hinge turns about its frame's z, so x may be any perpendicular axis; for a hinge
        // about x, y is taken instead.
        const btVector3 x = axis.x() > 0.5f ? btVector3(0, 1, 0) : btVector3(1, 0, 0);
        jointWorld.setBasis(Basis(x, axis));
      }
      // The same world frame expressed in each body's space, so the joint starts without error.
      const btTransform frameA = body.getWorldTransform().inverse() * jointWorld;
      const btTransform frameB = parent.getWorldTransform().inverse() * jointWorld;
      if (part.joint == scene::PartJoint::Cone) {
        auto cone = std::make_unique<btConeTwistConstraint>(body, parent, frameA, frameB);
        const float toRad = 3.14159265f / 180;
        cone->setLimit(scene::ConeSwing * toRad, scene::ConeSwing * toRad, scene::ConeTwist * toRad, 1, 0.3f,
                       1);
        constraints.push_back(std::move(cone));
      } else {
        auto hinge = std::make_unique<btHingeConstraint>(body, parent, frameA, frameB);
        // Bends from -110 to 5 degrees, given in radians.
        hinge->setLimit(-scene::HingeBend * 3.14159265f / 180, 5 * 3.14159265f / 180);
        constraints.push_back(std::move(hinge));
      }
      // `true` turns off collisions between the two linked bodies, which meet at the joint.
      world->addConstraint(constraints.back().get(), true);
    }
    clusters.push_back(cluster);
  }

  shapes.push_back(std::make_unique<btSphereShape>(scene::TriggerRadius));
  btCollisionShape& triggerShape = *shapes.back();
  for (int i = 0; i < scene::Triggers; ++i) {
    const btTransform pose(btQuaternion::getIdentity(), Bt(scene::TriggerPosition(i, 0)));
    motions.push_back(std::make_unique<btDefaultMotionState>(pose));
    btRigidBody& trigger =
        AddBody(triggerShape, 0, pose,
                btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet reads a kinematic body's pose from its motion state, which is how Step moves the
    // triggers.
    trigger.setMotionState(motions.back().get());
    // Without this a trigger could fall asleep and stop being updated.
    trigger.setActivationState(DISABLE_DEACTIVATION);
    triggers.push_back(&trigger);
  }

  const auto queryPoints = scene::QueryPoints();
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = Bt(queryPoints[i]);
  probeShape = std::make_unique<btSphereShape>(scene::QueryRadius);
  probe = std::make_unique<btCollisionObject>();
  probe->setCollisionShape(probeShape.get());
  // Room set aside up front, so that steps do not allocate while the lists stay within it.
  touching.reserve(1024);
  current.reserve(1024);
  probeHits.reserve(64);
}

RawScene::~RawScene() {
  // Constraints refer to bodies, so they leave the world first, and both leave while their owners
  // still hold them.
  for (auto& constraint : constraints) world->removeConstraint(constraint.get());
  for (auto& body : bodies) world->removeRigidBody(body.get());
}

// Creates a body, keeps ownership and adds it to the world. A mass of zero keeps the inertia at
// zero and makes the body immovable by forces. The flags are set before addRigidBody, which looks
// at them when it picks the collision group.
btRigidBody& RawScene::AddBody(btCollisionShape& shape, float mass, const btTransform& pose, int flags) {
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape.calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  info.m_startWorldTransform = pose;
  bodies.push_back(std::make_unique<btRigidBody>(info));
  btRigidBody& body = *bodies.back();
  body.setCollisionFlags(body.getCollisionFlags() | flags);
  world->addRigidBody(&body);
  return body;
}

void RawScene::Step(int step) {
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    const btTransform pose(btQuaternion::getIdentity(),
                           Bt(scene::TriggerPosition(static_cast<int>(i), step)));
    motions[i]->setWorldTransform(pose);
  }
  const auto& blasted = clusters[static_cast<std::size_t>(scene::BlastCluster(step))];
  // The blast sits 0.3 below the pelvis, the first part of the cluster.
  const btVector3 centre = blasted.front()->getCenterOfMassPosition() - btVector3(0, 0.3f, 0);
  for (btRigidBody* body : blasted) {
    const btVector3 com = body->getCenterOfMassPosition();
    const float distance = (com - centre).length();
    if (distance >= scene::BlastRadius) continue;
    // The direction is taken from a point BlastLift lower than the centre, which tilts the push
    // upwards. The force fades linearly with distance: at 1.5 of the radius 3 it is 200 of 400.
    const btVector3 away = (com - (centre - btVector3(0, scene::BlastLift, 0))).normalized();
    body->applyCentralForce(away * (scene::BlastForce * (1 - distance / scene::BlastRadius)));
    // Wakes a sleeping body, which would otherwise not respond to the force.
    body->activate(true);
  }
  // Zero substeps makes Bullet advance once by exactly Dt, with no leftover time carried to the
  // next call.
  world->stepSimulation(scene::Dt, 0, scene::Dt);
  CountNewTriggerPairs();
  for (const btVector3& point : points) {
    probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), point));
    probeHits.clear();
    ProbeCallback callback(probeHits);
    world->contactTest(probe.get(), callback);
    // Sorting puts repeated objects side by side for std::unique, so three contacts with one chest
    // count as one hit.
    std::sort(probeHits.begin(), probeHits.end());
    queryHits +=
        static_cast<std::uint64_t>(std::unique(probeHits.begin(), probeHits.end()) - probeHits.begin());
  }
}

// Counts a pair only on the step it starts to touch, by comparing this step's sorted keys with the
// previous step's in `touching`.
void RawScene::CountNewTriggerPairs() {
  current.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (!((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      continue;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      if (manifold->getContactPoint(j).getDistance() > 0) continue;
      const auto ida = static_cast<std::uint64_t>(a->getBroadphaseHandle()->m_uniqueId);
      const auto idb = static_cast<std::uint64_t>(b->getBroadphaseHandle()->m_uniqueId);
      // The smaller id goes in the upper half, so a pair has one key whichever body comes first: 7
      // and 3 both ways give 3 above 7.
      current.push_back(ida < idb ? (ida << 32) | idb : (idb << 32) | ida);
      break;
    }
  }
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  // Both lists are sorted, so one forward pass is enough: with {3, 8} before and {3, 5} now, only
  // 5 is new.
  std::size_t before = 0;
  for (std::uint64_t key : current) {
    while (before < touching.size() && touching[before] < key) ++before;
    if (before == touching.size() || touching[before] != key) ++entries;
  }
  // Swapping makes this step's keys the next comparison and keeps both buffers' capacity.
  touching.swap(current);
}

}  // namespace sa::bench
