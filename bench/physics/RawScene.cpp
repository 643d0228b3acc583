/*
 * Builds the ragdoll, trigger and probe scene directly on Bullet and advances it one fixed step at
 * a time. The constructor adds part bodies, empty kinematic bodies, the floor, the trigger objects
 * and the joints, in that order. Each step then moves the triggers, pushes one cluster, simulates,
 * counts trigger touches that were not there the step before, and tests the probe points against
 * what the broadphase finds near them. The scene's lists own the shapes, bodies, objects and
 * constraints while the world holds plain pointers to them, so the destructor takes them out of
 * the world first.
 */
#include "RawScene.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sa::bench {
namespace {

// NOTE: every number below is computed the way the wrapper computes it (glm where it uses glm,
// the same order of operations): the two simulations only agree to the bit, and so only count
// the same touches and hits, when they start from the very same floats and make the same calls.

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
btTransform Bt(const Vec3& position, const Quat& rotation) { return btTransform(Bt(rotation), Bt(position)); }
Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Quat takes w first while btQuaternion takes it last, so the components must be reordered in both
// directions.
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

constexpr Quat Unrotated{1, 0, 0, 0};
const Vec3 Gravity{0, -9.81f, 0};
constexpr float SleepLinearSpeed = 0.2f;
constexpr float SleepAngularSpeed = 14;  // degrees per second
constexpr float AngularDrag = 0.05f;
constexpr int SolverIterations = 10;

// The length is tested before dividing, so a zero or tiny vector gives the fallback instead of
// NaN.
Vec3 NormalOr(const Vec3& v, const Vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// Subtracts from the hint its part along unit, which must have length 1 for the projection to be
// right. A hint nearly parallel to unit leaves almost nothing to normalise, so another helper axis
// steps in: for unit (0, 1, 0) that is Forward, because Up would be parallel again.
Vec3 Perpendicular(const Vec3& unit, const Vec3& hint) {
  Vec3 p = hint - unit * glm::dot(hint, unit);
  if (glm::length(p) < 1e-4f) {
    const Vec3 helper = std::abs(unit.y) < 0.9f ? math::Up : math::Forward;
    p = helper - unit * glm::dot(helper, unit);
  }
  return glm::normalize(p);
}

/// The cone-twist frame: x along the twist axis, z the swing axis made perpendicular to it.
Quat TwistFrame(const Vec3& twist, const Vec3& swing) {
  const Vec3 x = NormalOr(twist, math::Right);
  const Vec3 z = Perpendicular(x, swing);
  // The columns are x, z cross x, and z, a right-handed basis. A twist of (0, 1, 0) with swing (0,
  // 0, 1) gives a middle column of (-1, 0, 0).
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

/// The hinge frame: z along the hinge axis.
Quat HingeFrame(const Vec3& hingeAxis, const Vec3& hint) {
  const Vec3 z = NormalOr(hingeAxis, math::Right);
  const Vec3 x = Perpendicular(z, hint);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

// The comparisons are inclusive, so boxes that only share a face count as overlapping.
bool AabbOverlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
  return minA.x() <= maxB.x() && maxA.x() >= minB.x() && minA.y() <= maxB.y() && maxA.y() >= minB.y() &&
         minA.z() <= maxB.z() && maxA.z() >= minB.z();
}

// Appends the object behind each proxy the broadphase reports. It holds a reference to the
// caller's list and does not clear it, so the caller empties the list before each query.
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

bool IsTrigger(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Bullet wants half extents for a box and, for a capsule, the length between the cap centres
// rather than the full height. The pelvis box of 0.3 x 0.2 x 0.2 becomes 0.15 x 0.1 x 0.1, and an
// arm of height 0.3 and radius 0.05 gets a length of 0.2.
std::unique_ptr<btCollisionShape> PartShape(const scene::Part& part) {
  switch (part.shape) {
    case scene::PartShape::Box:
      return std::make_unique<btBoxShape>(Bt(part.size * 0.5f));
    case scene::PartShape::Sphere:
      return std::make_unique<btSphereShape>(part.size.x);
    case scene::PartShape::CapsuleX:
      return std::make_unique<btCapsuleShapeX>(part.size.x, part.size.y - 2 * part.size.x);
    case scene::PartShape::CapsuleY:
      break;
  }
  return std::make_unique<btCapsuleShape>(part.size.x, part.size.y - 2 * part.size.x);
}

/// Damping, axis factors, gravity and sleep thresholds, as every body gets them.
void Settle(btRigidBody& body, bool dynamic) {
  // Bullet scales velocity by (1 - damping) to the power of the time step, so 1 - exp(-drag) gives
  // a decay of exp(-drag * t). Linear damping comes out as 0 and angular as about 0.049.
  body.setDamping(1 - std::exp(-0.0f), 1 - std::exp(-AngularDrag));
  body.setLinearFactor(btVector3(1, 1, 1));
  body.setAngularFactor(btVector3(1, 1, 1));
  if (dynamic) {
    body.setLinearVelocity(body.getLinearVelocity() * btVector3(1, 1, 1));
    body.setAngularVelocity(body.getAngularVelocity() * btVector3(1, 1, 1));
  }
  body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  // Bullet stores gravity as a force made from the body's mass, so this has to run after
  // setMassProps: the pelvis, of mass 4, gets -39.24 along y. A body of zero mass gets none.
  body.setGravity(Bt(Gravity));
  body.setSleepingThresholds(SleepLinearSpeed, SleepAngularSpeed * math::DegToRad);
}

}  // namespace

RawScene::RawScene() {
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    configuration.get());
  world->getSolverInfo().m_numIterations = SolverIterations;
  // Only active objects get their bounds refreshed each step, so whatever is moved by hand has to
  // be kept from sleeping.
  world->setForceUpdateAllAabbs(false);
  world->setGravity(Bt(Gravity));

  // Bodies first, in the order their parts were made, then the trigger bodies (which have no
  // solid part), then the floor and the trigger shapes, then the joints.
  std::vector<std::array<Vec3, scene::Ragdoll.size()>> partWorlds;
  // The order of adding decides the broadphase ids and the order in which pairs and contacts are
  // handled. Changing it can change the simulated result and so the counts compared with the other
  // scene.
  for (int c = 0; c < scene::Clusters; ++c) {
    const Vec3 origin = scene::ClusterOrigin(c);
    std::array<btRigidBody*, scene::Ragdoll.size()> cluster{};
    std::array<Vec3, scene::Ragdoll.size()> worlds{};
    for (std::size_t i = 0; i < scene::Ragdoll.size(); ++i) {
      const scene::Part& part = scene::Ragdoll[i];
      worlds[i] = scene::PartWorldPosition(origin, i);
      shapes.push_back(PartShape(part));
      cluster[i] = &AddDynamicPart(*shapes.back(), part.mass, Bt(worlds[i], Unrotated));
    }
    clusters.push_back(cluster);
    partWorlds.push_back(worlds);
  }
  for (int i = 0; i < scene::Triggers; ++i) {
    AddKinematicEmpty(Bt(scene::TriggerPosition(i, 0), Unrotated));
    // AddKinematicEmpty has just appended the body, so back() is the one for trigger i. The same
    // index later finds its collision object in triggers.
    triggerBodies.push_back(bodies.back().get());
  }
  // Half extents, so the slab is 1 thick; centred at y = -0.5, its top lies at y = 0.
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)));
  AddObject(*shapes.back(), Bt(Vec3(0, -0.5f, 0), Unrotated), btCollisionObject::CF_STATIC_OBJECT,
            ISLAND_SLEEPING);
  shapes.push_back(std::make_unique<btSphereShape>(scene::TriggerRadius));
  // All triggers share this one shape. The reference outlives any growth of the list, because the
  // list holds pointers to shapes and not the shapes themselves.
  btCollisionShape& triggerShape = *shapes.back();
  for (int i = 0; i < scene::Triggers; ++i) {
    triggers.push_back(
        &AddObject(triggerShape, Bt(scene::TriggerPosition(i, 0), Unrotated),
                   btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                   DISABLE_DEACTIVATION));
  }
  // The root has no parent and gets no joint, which leaves ten joints for the eleven parts of a
  // cluster.
  for (std::size_t c = 0; c < clusters.size(); ++c) {
    for (std::size_t i = 0; i < scene::Ragdoll.size(); ++i) {
      const scene::Part& part = scene::Ragdoll[i];
      if (part.parent < 0) continue;
      const auto parent = static_cast<std::size_t>(part.parent);
      AddJoint(part, partWorlds[c][i], *clusters[c][i], partWorlds[c][parent], *clusters[c][parent]);
    }
  }

  const auto queryPoints = scene::QueryPoints();
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = Bt(queryPoints[i]);
  probeShape = std::make_unique<btSphereShape>(std::max(scene::QueryRadius, 1e-6f));
  // Reserved ahead so that measured steps do not allocate here while they stay within these sizes.
  touching.reserve(1024);
  current.reserve(1024);
  candidates.reserve(256);
}

// Constraints go first because removing one also updates the two bodies it links, which must still
// exist.
RawScene::~RawScene() {
  for (auto& constraint : constraints) world->removeConstraint(constraint.get());
  for (auto& object : objects) world->removeCollisionObject(object.get());
  for (auto& body : bodies) world->removeRigidBody(body->body.get());
}

// The body starts on the empty shape kept beside it and then receives the part's shape and mass.
// Body lives on the heap, so the pointers held by the world, the joints and the clusters stay
// valid when the list grows.
btRigidBody& RawScene::AddDynamicPart(btCollisionShape& shape, float mass, const btTransform& pose) {
  auto made = std::make_unique<Body>();
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &made->empty);
  made->body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *made->body;
  btVector3 unitInertia(0, 0, 0);
  shape.calculateLocalInertia(1, unitInertia);
  body.setCollisionShape(&shape);
  body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  // Inertia is proportional to mass, so the value for mass 1 is scaled up. The head, a sphere of
  // radius 0.12 and mass 2, has 0.00576 per unit and 0.01152 in all.
  body.setMassProps(mass, Bt(ToVec3(unitInertia) * mass));
  body.updateInertiaTensor();
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.setMotionState(nullptr);
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationLinearVelocity(body.getLinearVelocity());
  body.setInterpolationAngularVelocity(body.getAngularVelocity());
  Settle(body, true);
  // The shape, mass and pose must be set by now, since the world works out the broadphase bounds
  // as it adds the body.
  world->addRigidBody(&body, 1, -1);
  body.forceActivationState(ACTIVE_TAG);
  body.setDeactivationTime(0);
  bodies.push_back(std::move(made));
  return body;
}

btRigidBody& RawScene::AddKinematicEmpty(const btTransform& pose) {
  auto made = std::make_unique<Body>();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &made->empty);
  made->body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *made->body;
  body.setCollisionShape(&made->empty);
  body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setMassProps(0, btVector3(0, 0, 0));
  body.updateInertiaTensor();
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  // Bullet reads the pose from a motion state as soon as it is attached, so the target has to be
  // set before setMotionState.
  made->motion.target = pose;
  body.setMotionState(&made->motion);
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationLinearVelocity(body.getLinearVelocity());
  body.setInterpolationAngularVelocity(body.getAngularVelocity());
  Settle(body, false);
  // Without a solid part it meets nothing; its trigger is an object of its own.
  world->addRigidBody(&body, 0, 0);
  // Zero mass also marks the body static, and the world puts static bodies to sleep when it adds
  // them. The state is therefore forced afterwards, or the body would stop following its motion
  // state.
  body.forceActivationState(DISABLE_DEACTIVATION);
  bodies.push_back(std::move(made));
  return body;
}

// Makes a plain collision object, which the solver does not move; its pose changes only through
// setWorldTransform. The scene keeps ownership and the caller gets a lasting reference.
btCollisionObject& RawScene::AddObject(btCollisionShape& shape, const btTransform& pose, int flags,
                                       int activation) {
  objects.push_back(std::make_unique<btCollisionObject>());
  btCollisionObject& object = *objects.back();
  object.setCollisionShape(&shape);
  object.setCollisionFlags(flags);
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  world->addCollisionObject(&object, 1, -1);
  object.forceActivationState(activation);
  return object;
}

// Places the pivot at the part's position plus its anchor: a chest at world height 1.8 with anchor
// -0.175 turns about height 1.625. The bodies must still stand at the poses passed in, because the
// frames are taken relative to their current transforms.
void RawScene::AddJoint(const scene::Part& part, const Vec3& partWorld, btRigidBody& body,
                        const Vec3& parentWorld, btRigidBody& parent) {
  // The joint frame in world space, then the parent's side captured in the parent's frame and
  // brought back out, as a joint connected to a body keeps it.
  const Vec3 anchor = partWorld + Unrotated * (Vec3(1) * part.anchor);
  // Anything but a cone is built as a hinge, so a part without a joint must not come here; the
  // constructor skips the root, the only such part.
  const bool hinge = part.joint != scene::PartJoint::Cone;
  const Vec3 axis =
      Unrotated * NormalOr(hinge ? scene::HingeAxis(part) : scene::TwistAxis(part), math::Right);
  const Quat frame = hinge ? HingeFrame(axis, Unrotated * math::Up)
                           : TwistFrame(axis, Unrotated * NormalOr(Vec3(0, 0, 1), math::Up));
  const btTransform jointWorld = Bt(anchor, frame);
  const Quat inverse = glm::inverse(Unrotated);
  const Vec3 connectedAnchor = inverse * (ToVec3(jointWorld.getOrigin()) - parentWorld);
  const Quat connectedRotation = inverse * ToQuat(jointWorld.getRotation());
  const btTransform connectedWorld =
      Bt(parentWorld + Unrotated * connectedAnchor, Unrotated * connectedRotation);
  // Each side is stored in its own body's frame. Both describe the same world frame at the start,
  // so the joint begins at rest with nothing to correct.
  const btTransform frameA = body.getWorldTransform().inverse() * jointWorld;
  const btTransform frameB = parent.getWorldTransform().inverse() * connectedWorld;
  if (hinge) {
    auto made = std::make_unique<btHingeConstraint>(body, parent, frameA, frameB);
    made->setLimit(-scene::HingeBend * math::DegToRad, scene::HingeStraight * math::DegToRad);
    constraints.push_back(std::move(made));
  } else {
    const float low = -scene::ConeTwist;
    const float high = scene::ConeTwist;
    // Bullet's twist limit is symmetric, so a range is expressed as a turn of frame A to its
    // middle and half its span. Here -30 to 30 gives a middle of 0 and a half span of 30; -10 to
    // 50 would give 20 and 30.
    const float middle = 0.5f * (low + high);
    const float halfSpan = 0.5f * (high - low);
    btTransform twistedA = frameA;
    twistedA.setBasis(frameA.getBasis() *
                      btMatrix3x3(btQuaternion(btVector3(1, 0, 0), middle * math::DegToRad)));
    auto made = std::make_unique<btConeTwistConstraint>(body, parent, twistedA, frameB);
    made->setLimit(scene::ConeSwing * math::DegToRad, scene::ConeSwing * math::DegToRad,
                   halfSpan * math::DegToRad, 1.0f, 0.3f, 1.0f);
    constraints.push_back(std::move(made));
  }
  // The last argument turns off collision between the two linked bodies, which would otherwise
  // push each other apart where they meet at the joint.
  world->addConstraint(constraints.back().get(), true);
}

void RawScene::Step(int step) {
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    const Vec3 position = scene::TriggerPosition(static_cast<int>(i), step);
    // The body picks up its target through the motion state during the simulation, while the
    // trigger object is moved at once.
    triggerBodies[i]->motion.target = Bt(position, Unrotated);
    triggers[i]->setWorldTransform(Bt(position, Unrotated));
  }
  const auto& blasted = clusters[static_cast<std::size_t>(scene::BlastCluster(step))];
  // The first body is the pelvis, and the blast sits 0.3 below it. For the pelvis itself the
  // falloff is 1 - 0.3 / 3 = 0.9, so it gets a force of 360 straight up.
  const Vec3 centre = ToVec3(blasted.front()->getCenterOfMassPosition()) - Vec3(0, 0.3f, 0);
  for (btRigidBody* body : blasted) {
    const Vec3 com = ToVec3(body->getCenterOfMassPosition());
    const float distance = glm::length(com - centre);
    // Past the radius the falloff would turn negative and pull bodies inwards.
    if (distance >= scene::BlastRadius) continue;
    const float falloff = 1 - distance / scene::BlastRadius;
    const Vec3 away = com - (centre - math::Up * scene::BlastLift);
    const float length = glm::length(away);
    const Vec3 direction = length > 1e-6f ? away / length : math::Up;
    const btVector3 force = Bt(direction * (scene::BlastForce * falloff));
    body->applyCentralForce(force);
    // A force does not wake a sleeping body by itself, and a sleeping body would not respond to
    // it.
    if (!force.fuzzyZero()) body->activate(true);
  }
  // Zero substeps selects Bullet's variable step: exactly one step of Dt, with no time carried
  // over and no interpolation.
  world->stepSimulation(scene::Dt, 0, scene::Dt);
  // Has to follow the simulation, since it reads the contacts that step has just produced.
  CountNewTriggerTouches();

  btVector3 queryMin, queryMax;
  for (const btVector3& point : points) {
    const btTransform pose(btQuaternion::getIdentity(), point);
    probeShape->getAabb(pose, queryMin, queryMax);
    candidates.clear();
    CandidateCollector collector(candidates);
    broadphase->aabbTest(queryMin, queryMax, collector);
    for (const btCollisionObject* object : candidates) {
      // Empty shapes must be dropped here as well as triggers, because Probe casts the shape to a
      // convex one and an empty shape is not convex.
      if (IsTrigger(*object) || object->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
        continue;
      // The broadphase keeps enlarged bounds for its objects, so a body is checked again with its
      // exact box before the costlier shape test.
      if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY) {
        btVector3 partMin, partMax;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), partMin, partMax);
        if (!AabbOverlap(queryMin, queryMax, partMin, partMax)) continue;
      }
      // Counts pairs, not probes: a probe that touches three parts adds three.
      if (Probe(*probeShape, pose, *object)) ++queryHits;
    }
  }
}

bool RawScene::Probe(const btConvexShape& shape, const btTransform& pose,
                     const btCollisionObject& object) const {
  const auto& other = static_cast<const btConvexShape&>(*object.getCollisionShape());
  const btTransform& otherPose = object.getWorldTransform();
  // A sphere's margin is its radius in Bullet, so two spheres need only a distance test. A probe
  // of 0.4 reaches a head of 0.12 at 0.52, compared as squares to avoid a root.
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE && other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const float reach = shape.getMargin() + other.getMargin();
    return (pose.getOrigin() - otherPose.getOrigin()).length2() <= reach * reach;
  }
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector detector(&shape, &other, &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = pose;
  input.m_transformB = otherPose;
  btPointCollector output;
  detector.getClosestPoints(input, output, nullptr);
  // With the penetration solver the distance is negative when the shapes overlap, and exact
  // contact counts as a hit.
  return output.m_hasResult && output.m_distance <= 0;
}

// Collects a sorted list of the pairs touching now and compares it with the list from the previous
// call. A touch that lasts is counted once; one that ends and comes back is counted again.
void RawScene::CountNewTriggerTouches() {
  current.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    const int sides = (IsTrigger(*a) ? 1 : 0) + (IsTrigger(*b) ? 1 : 0);
    if (sides == 0) continue;
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
      // A manifold can hold points that are near but still apart, with a positive distance. One
      // touching point is enough, hence the break below.
      if (manifold->getContactPoint(j).getDistance() > 0) continue;
      const auto ida = static_cast<std::uint64_t>(a->getBroadphaseHandle()->m_uniqueId);
      const auto idb = static_cast<std::uint64_t>(b->getBroadphaseHandle()->m_uniqueId);
      // The two sides ride in the low bits; ids stay far below 2^30 here.
      const std::uint64_t key = ida < idb ? (ida << 32) | (idb << 2) : (idb << 32) | (ida << 2);
      current.push_back(key | static_cast<std::uint64_t>(sides));
      break;
    }
  }
  // Sorting lets duplicates of a pair be dropped and is what the merge below relies on.
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());
  std::size_t before = 0;
  for (std::uint64_t key : current) {
    while (before < touching.size() && touching[before] < key) ++before;
    // The low two bits add one entry per trigger in the pair, so two triggers meeting count as
    // two. With 5 and 13 touching before and 5, 9 and 13 now, only 9 is new and adds 1.
    if (before == touching.size() || touching[before] != key) entries += key & 3u;
  }
  // Swapping keeps the storage of both lists for reuse; the old keys left in current are cleared
  // at the next call.
  touching.swap(current);
}

}  // namespace sa::bench
