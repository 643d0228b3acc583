/*
 * Turns a body's colliders and settings into the shape, mass, inertia and flags that Bullet needs.
 * BuildBodyShape finds the centre of mass and the inertia for a mass of 1, ApplyKind scales that
 * inertia by the real mass, and ApplySettings then adds damping, frozen axes, gravity and sleep
 * limits. They must run in that order, since each relies on values left by the one before.
 */
#include "platform/physics/backend/BodyBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/backend/BodyRecord.h"
#include "platform/physics/backend/ColliderRecord.h"
#include "platform/physics/backend/Convert.h"
#include "platform/physics/backend/ShapeFactory.h"

namespace sa::physics {
namespace {

// Inertia grows linearly with mass, so the result for mass 1 can be scaled later. A sphere of
// radius 0.5 gives 0.4 * 0.25 = 0.1 on each axis.
Vec3 ShapeUnitInertia(btCollisionShape& shape) {
  btVector3 inertia(0, 0, 0);
  shape.calculateLocalInertia(1, inertia);
  return ToVec3(inertia);
}

// A frozen axis gets factor 0 and a free one 1, so freezing only x gives (0, 1, 1).
btVector3 AxisFactors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
  return {HasAll(set, x) ? 0.0f : 1.0f, HasAll(set, y) ? 0.0f : 1.0f, HasAll(set, z) ? 0.0f : 1.0f};
}

}  // namespace

// Rebuilds the shape only if it is missing, marked dirty or made for another scale. This frees the
// old shape, so nothing in the world may be using it.
void RefreshShape(ColliderRecord& record, const WorldPose& pose) {
  if (record.shape && !record.shapeDirty && record.shapeScale == pose.scale) return;
  BuiltShape built = BuildShape(*record.collider, pose.scale);
  record.shape = std::move(built.shape);
  record.volume = built.volume;
  record.shapeScale = pose.scale;
  record.shapeDirty = false;
}

void BuildBodyShape(BodyRecord& body, const WorldPose& bodyPose) {
  const GameObject& object = body.rigidbody->GetGameObject();
  btRigidBody& bullet = *body.body;
  // The compound points to the parts' shapes without owning them, so it goes before they are
  // refreshed.
  body.compound.reset();
  if (body.parts.empty()) {
    body.localCom = Vec3(0);
    body.unitInertia = Vec3(0.4f);  // a unit sphere's, so forces still turn it sensibly
    bullet.setCollisionShape(&body.emptyShape);
    return;
  }

  const Quat inverse = glm::inverse(bodyPose.rotation);
  float totalVolume = 0;
  Vec3 weighted(0);
  for (ColliderRecord* part : body.parts) {
    const GameObject& partObject = part->collider->GetGameObject();
    const WorldPose partPose = &partObject == &object ? bodyPose : ReadWorldPose(partObject);
    RefreshShape(*part, partPose);
    part->ancestry = partPose.ancestry;
    // Offsets are in the body's rotated but unscaled frame. With an unrotated body at (2, 0, 0), a
    // child's centre at world (5, 0, 0) gives (3, 0, 0).
    const Vec3 offset = &partObject == &object
                            ? bodyPose.scale * part->collider->Center()
                            : inverse * (PosePoint(partPose, part->collider->Center()) - bodyPose.position);
    part->partOffset = offset;
    part->partRotation = &partObject == &object ? Quat(1, 0, 0, 0) : inverse * partPose.rotation;
    totalVolume += part->volume;
    weighted += part->volume * offset;
  }

  // A lone collider on the body's own object is not rotated against it, so its shape serves
  // directly, with the centre of mass at the collider's centre.
  if (body.parts.size() == 1 && &body.parts.front()->collider->GetGameObject() == &object) {
    ColliderRecord& only = *body.parts.front();
    only.childIndex = 0;
    body.localCom = only.partOffset;
    body.unitInertia = ShapeUnitInertia(*only.shape);
    bullet.setCollisionShape(only.shape.get());
    return;
  }

  // Parts on child objects or several parts: one compound around the volume-weighted centre,
  // with the inertia summed from the parts (principal axes of the body frame kept).
  const Vec3 com = totalVolume > 0 ? weighted / totalVolume : Vec3(0);
  body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.parts.size()));
  Vec3 inertia(0);
  for (std::size_t i = 0; i < body.parts.size(); ++i) {
    ColliderRecord& part = *body.parts[i];
    part.childIndex = static_cast<int>(i);
    // Children are placed relative to the centre of mass. Volumes 1 and 3 at x = 0 and x = 4 put
    // it at x = 3, so the children sit at -3 and 1.
    const Vec3 d = part.partOffset - com;
    body.compound->addChildShape(ToBt(d, part.partRotation), part.shape.get());
    // Mass is shared by volume, or equally if the total is zero.
    const float share =
        totalVolume > 0 ? part.volume / totalVolume : 1.0f / static_cast<float>(body.parts.size());
    const Vec3 own = ShapeUnitInertia(*part.shape);
    const glm::mat3 r = glm::mat3_cast(part.partRotation);
    for (int k = 0; k < 3; ++k) {
      float rotated = 0;
      // Takes the diagonal of the rotated inertia; a quarter turn about z swaps the x and y
      // values.
      for (int j = 0; j < 3; ++j) rotated += r[j][k] * r[j][k] * own[j];
      // The parallel axis theorem adds the squared distance from axis k. In the example above, y
      // and z each gain 0.25 * 9 + 0.75 * 1 = 3, and x gains nothing.
      inertia[k] += share * (rotated + glm::dot(d, d) - d[k] * d[k]);
    }
  }
  body.localCom = com;
  body.unitInertia = inertia;
  bullet.setCollisionShape(body.compound.get());
}

void ApplyKind(BodyRecord& body) {
  const Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& bullet = *body.body;
  const bool kinematic = rigidbody.IsKinematic();
  body.kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
  int flags = bullet.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  bullet.setCollisionFlags(flags);
  // Zero mass keeps forces and contacts from moving a kinematic body.
  const float mass = kinematic ? 0.0f : rigidbody.Mass();
  bullet.setMassProps(mass, kinematic ? btVector3(0, 0, 0) : ToBt(body.unitInertia * mass));
  bullet.updateInertiaTensor();
  body.proxy.kind = body.kind;
  // Triggers are not placed again when only the kind changes, so their copies are updated here.
  for (ColliderRecord* trigger : body.triggers) trigger->proxy.kind = body.kind;
}

// With drag 1 the damping is about 0.632, and half a second leaves 0.368^0.5, about 0.607 of the
// speed, which equals e^(-0.5).
void ApplySettings(BodyRecord& body, const btVector3& gravity, const PhysicsSettings& settings) {
  const Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& bullet = *body.body;
  // Bullet damps by (1 - d)^dt per step; e^(-drag) makes that the continuous e^(-drag·t).
  bullet.setDamping(1 - std::exp(-rigidbody.Drag()), 1 - std::exp(-rigidbody.AngularDrag()));
  const RigidbodyConstraints frozen = rigidbody.Constraints();
  const btVector3 linear =
      AxisFactors(frozen, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                  RigidbodyConstraints::FreezePositionZ);
  const btVector3 angular =
      AxisFactors(frozen, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                  RigidbodyConstraints::FreezeRotationZ);
  bullet.setLinearFactor(linear);
  bullet.setAngularFactor(angular);
  if (body.kind == BodyKind::Dynamic) {
    // The factors limit only new impulses, so speed already present along a frozen axis has to be
    // removed here.
    bullet.setLinearVelocity(bullet.getLinearVelocity() * linear);
    bullet.setAngularVelocity(bullet.getAngularVelocity() * angular);
  }
  if (rigidbody.UseGravity()) {
    bullet.setFlags(bullet.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Bullet stores this as a force using the current mass, so the mass must be set beforehand.
    bullet.setGravity(gravity);
  } else {
    // Without this flag, Bullet would hand the body its world gravity again when it is added.
    bullet.setFlags(bullet.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bullet.setGravity(btVector3(0, 0, 0));
  }
  bullet.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed * math::DegToRad);
}

}  // namespace sa::physics
