/*
 * Builds a Bullet hinge or cone-twist constraint from a joint's settings. One frame comes from the
 * anchor and axes on the joint's own object; the other is captured from it on first connection,
 * kept relative to the connected object and turned back to world space at each build. Both are
 * then expressed relative to the Bullet bodies. Scene poses and Bullet poses are mixed here, so
 * they must agree when BuildConstraint is called.
 */
#include "platform/physics/backend/JointBuilder.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/backend/BodyRecord.h"
#include "platform/physics/backend/Convert.h"
#include "platform/physics/backend/JointRecord.h"
#include "platform/physics/backend/Pose.h"
#include "platform/scene/GameObject.h"

namespace sa::physics {
namespace {

Vec3 NormalOr(const Vec3& v, const Vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// Removes from the hint its share along the unit vector: for unit (1, 0, 0) and hint (1, 1, 0) the
// result is (0, 1, 0). The first argument must have length one, or the share removed is wrong.
Vec3 Perpendicular(const Vec3& unit, const Vec3& hint) {
  Vec3 p = hint - unit * glm::dot(hint, unit);
  if (glm::length(p) < 1e-4f) {
    // The hint is nearly parallel to the axis and leaves no usable direction. Up replaces it
    // unless the axis is itself within about 26 degrees of vertical, where forward is used.
    const Vec3 helper = std::abs(unit.y) < 0.9f ? math::Up : math::Forward;
    p = helper - unit * glm::dot(helper, unit);
  }
  return glm::normalize(p);
}

/// Rotation whose x axis is `twist` and whose z axis is `swing` made perpendicular to it.
Quat TwistFrame(const Vec3& twist, const Vec3& swing) {
  const Vec3 x = NormalOr(twist, math::Right);
  const Vec3 z = Perpendicular(x, swing);
  // Taking z cross x as y makes the axes right-handed; the reverse order would give a mirrored
  // matrix, which no quaternion can represent.
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

/// Rotation whose z axis is `hingeAxis`.
Quat HingeFrame(const Vec3& hingeAxis, const Vec3& hint) {
  const Vec3 z = NormalOr(hingeAxis, math::Right);
  const Vec3 x = Perpendicular(z, hint);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

/// The joint's frame in world space: the anchor, and axes built for the joint kind (a hinge
/// turns about the frame's z, a cone-twist twists about its x and swings first about its z).
btTransform JointFrameWorld(const Joint& joint, const WorldPose& pose) {
  const Vec3 anchor = PosePoint(pose, joint.Anchor());
  const Vec3 axis = pose.rotation * NormalOr(joint.Axis(), math::Right);
  if (joint.Kind() == JointKind::Hinge) return ToBt(anchor, HingeFrame(axis, pose.rotation * math::Up));
  // Any kind other than a hinge is taken to be a character joint, here and in BuildConstraint, so
  // a new kind needs its own branch in both places.
  const auto& character = static_cast<const CharacterJoint&>(joint);
  return ToBt(anchor, TwistFrame(axis, pose.rotation * NormalOr(character.SwingAxis(), math::Up)));
}

void CaptureConnectedFrame(JointRecord& record, const btTransform& jointWorld, BodyRecord* b) {
  record.frameCaptured = true;
  record.capturedFor = b ? b->rigidbody : nullptr;
  if (!b) {
    record.connectedAnchor = ToVec3(jointWorld.getOrigin());
    record.connectedRotation = ToQuat(jointWorld.getRotation());
    return;
  }
  const WorldPose pose = ReadWorldPose(b->rigidbody->GetGameObject());
  const Quat inverse = glm::inverse(pose.rotation);
  // Stored relative to the object rather than its centre of mass, so the frame stays valid when
  // the body's mass centre moves.
  record.connectedAnchor = inverse * (ToVec3(jointWorld.getOrigin()) - pose.position);
  record.connectedRotation = inverse * ToQuat(jointWorld.getRotation());
}

btTransform ConnectedFrameWorld(const JointRecord& record, BodyRecord* b) {
  if (!b) return ToBt(record.connectedAnchor, record.connectedRotation);
  const WorldPose pose = ReadWorldPose(b->rigidbody->GetGameObject());
  return ToBt(pose.position + pose.rotation * record.connectedAnchor,
              pose.rotation * record.connectedRotation);
}

}  // namespace

std::unique_ptr<btTypedConstraint> BuildConstraint(JointRecord& record, BodyRecord& a, BodyRecord* b,
                                                   btRigidBody& world) {
  const Joint& joint = *record.joint;
  const WorldPose poseA = ReadWorldPose(a.rigidbody->GetGameObject());
  const btTransform jointWorld = JointFrameWorld(joint, poseA);
  // Reusing the frame keeps the rest pose across rebuilds; capturing again would make the current
  // bend the new zero. The flag is needed beside the pointer because null also means captured for
  // the world.
  if (!record.frameCaptured || record.capturedFor != (b ? b->rigidbody : nullptr)) {
    CaptureConnectedFrame(record, jointWorld, b);
  }
  btRigidBody& bodyB = b ? *b->body : world;
  // Bullet wants frames relative to the centre of mass, which is where its body transform sits,
  // not relative to the object.
  const btTransform frameA = a.body->getWorldTransform().inverse() * jointWorld;
  const btTransform connectedWorld = ConnectedFrameWorld(record, b);
  // Without b the world-space frame is passed unchanged, which requires the world body to stand
  // unrotated at the origin.
  const btTransform frameB = b ? b->body->getWorldTransform().inverse() * connectedWorld : connectedWorld;

  if (joint.Kind() == JointKind::Hinge) {
    const auto& hinge = static_cast<const HingeJoint&>(joint);
    auto constraint = std::make_unique<btHingeConstraint>(*a.body, bodyB, frameA, frameB);
    // A new Bullet hinge turns freely until it is given a limit.
    if (hinge.UseLimits())
      constraint->setLimit(hinge.MinAngle() * math::DegToRad, hinge.MaxAngle() * math::DegToRad);
    return constraint;
  }

  const auto& character = static_cast<const CharacterJoint&>(joint);
  // Bullet's twist range is symmetric: turn frame A to the middle of ours and use half its span.
  const float middle = 0.5f * (character.LowTwistLimit() + character.HighTwistLimit());
  // Limits of -20 and 70 degrees give a middle of 25 and a half span of 45, so frame A turns by 25
  // about its x axis and the twist may go 45 either way.
  const float halfSpan = 0.5f * (character.HighTwistLimit() - character.LowTwistLimit());
  btTransform twistedA = frameA;
  twistedA.setBasis(frameA.getBasis() *
                    btMatrix3x3(btQuaternion(btVector3(1, 0, 0), middle * math::DegToRad)));
  auto constraint = std::make_unique<btConeTwistConstraint>(*a.body, bodyB, twistedA, frameB);
  // Bullet takes the swing about z, the swing about y and the twist about x, in radians, followed
  // by softness, bias factor and relaxation.
  constraint->setLimit(character.Swing1Limit() * math::DegToRad, character.Swing2Limit() * math::DegToRad,
                       halfSpan * math::DegToRad, 1.0f, 0.3f, 1.0f);
  return constraint;
}

}  // namespace sa::physics
