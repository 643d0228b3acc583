/*
 * Keeps a body's settings and motion usable whether or not it is being simulated. While the Bullet
 * body is in the world, velocities, forces and sleep go to it directly; otherwise they collect in
 * the component's own fields, which Backend::Insert loads into Bullet and Backend::Pull fills
 * again for a dynamic body. Setters store the new value first and then tell the back end, if there
 * is one.
 */
#include "platform/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include "platform/base/Assert.h"
#include "platform/physics/backend/Backend.h"
#include "platform/physics/backend/BodyRecord.h"
#include "platform/physics/backend/Convert.h"
#include "platform/scene/GameObject.h"

namespace sa {
namespace {

// Builds a per-axis multiplier, 0 for a frozen axis and 1 for a free one: FreezePositionY gives
// (1, 0, 1).
Vec3 LinearFactor(RigidbodyConstraints frozen) {
  return {HasAll(frozen, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasAll(frozen, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasAll(frozen, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vec3 AngularFactor(RigidbodyConstraints frozen) {
  return {HasAll(frozen, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          HasAll(frozen, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          HasAll(frozen, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody(const RigidbodyDef& def) : def(def) {
  SA_ASSERT(def.mass > 0, "Rigidbody: mass must be positive");
  SA_ASSERT(def.drag >= 0 && def.angularDrag >= 0, "Rigidbody: drag must not be negative");
}

Rigidbody::~Rigidbody() {
  if (backend) backend->Unregister(*this);
}

// A record exists from registration on, but its body enters the Bullet world at a later sync and
// can be pulled out again, so both are checked.
bool Rigidbody::InSimulation() const { return record && record->inWorld; }

void Rigidbody::SetMass(float kilograms) {
  SA_ASSERT(kilograms > 0, "physics: " + ObjectPath() + ": Rigidbody: mass must be positive");
  def.mass = kilograms;
  if (backend) backend->BodyKindChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (def.isKinematic == kinematic) return;
  def.isKinematic = kinematic;
  // Cleared here as well because BodyKindChanged returns early for a body that is not in the
  // world.
  if (kinematic) {
    velocity = Vec3(0);
    angularVelocity = Vec3(0);
  }
  if (backend) backend->BodyKindChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  const bool turnedOn = use && !def.useGravity;
  def.useGravity = use;
  if (backend) backend->BodySettingsChanged(*this);
  // A body that came to rest without gravity must fall once it has gravity again.
  if (turnedOn) WakeUp();
}

void Rigidbody::SetDrag(float perSecond) {
  SA_ASSERT(perSecond >= 0, "physics: " + ObjectPath() + ": Rigidbody: drag must not be negative");
  def.drag = perSecond;
  if (backend) backend->BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float perSecond) {
  SA_ASSERT(perSecond >= 0, "physics: " + ObjectPath() + ": Rigidbody: angular drag must not be negative");
  def.angularDrag = perSecond;
  if (backend) backend->BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  def.constraints = constraints;
  velocity *= LinearFactor(constraints);
  angularVelocity *= AngularFactor(constraints);
  if (backend) backend->BodySettingsChanged(*this);
}

Vec3 Rigidbody::Velocity() const {
  return InSimulation() ? physics::ToVec3(record->body->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(const Vec3& unitsPerSecond) {
  const Vec3 allowed = unitsPerSecond * LinearFactor(def.constraints);
  velocity = allowed;
  // The field already holds the value for a later insertion; a kinematic body gets no Bullet
  // velocity because it follows its transform.
  if (!InSimulation() || def.isKinematic) return;
  record->body->setLinearVelocity(physics::ToBt(allowed));
  if (allowed != Vec3(0)) record->Wake();
}

Vec3 Rigidbody::AngularVelocity() const {
  const Vec3 radians = InSimulation() ? physics::ToVec3(record->body->getAngularVelocity()) : angularVelocity;
  return radians * math::RadToDeg;
}

void Rigidbody::SetAngularVelocity(const Vec3& degreesPerSecond) {
  const Vec3 allowed = degreesPerSecond * math::DegToRad * AngularFactor(def.constraints);
  angularVelocity = allowed;
  if (!InSimulation() || def.isKinematic) return;
  record->body->setAngularVelocity(physics::ToBt(allowed));
  if (allowed != Vec3(0)) record->Wake();
}

void Rigidbody::Sleep() {
  sleeping = true;
  if (def.isKinematic) return;
  velocity = Vec3(0);
  angularVelocity = Vec3(0);
  if (!InSimulation()) return;
  btRigidBody& body = *record->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  sleeping = false;
  if (InSimulation() && !def.isKinematic) record->Wake();
}

bool Rigidbody::IsSleeping() const {
  // Bullet puts bodies to sleep by itself, so the flag may be out of date while a dynamic body is
  // simulated.
  if (InSimulation() && !def.isKinematic) return !record->body->isActive();
  return sleeping;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (def.isKinematic) return;
  if (InSimulation()) {
    btRigidBody& body = *record->body;
    const btVector3 v = physics::ToBt(force);
    switch (mode) {
      case ForceMode::Force:
        body.applyCentralForce(v);
        break;
      case ForceMode::Acceleration:
        // Bullet divides by the mass again: 3 units per second squared on 2 kg is applied as 6 N.
        body.applyCentralForce(v * def.mass);
        break;
      case ForceMode::Impulse:
        body.applyCentralImpulse(v);
        break;
      case ForceMode::VelocityChange:
        // setLinearVelocity does not apply the linear factor, unlike the two apply calls, so
        // frozen axes are masked here.
        body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
        break;
    }
    if (!v.fuzzyZero()) record->Wake();
    return;
  }
  // Impulses change the kept velocity at once, so they are masked here; a pending force is masked
  // when Insert passes it to applyCentralForce.
  const Vec3 factor = LinearFactor(def.constraints);
  switch (mode) {
    case ForceMode::Force:
      pendingForce += force;
      break;
    case ForceMode::Acceleration:
      pendingForce += force * def.mass;
      break;
    case ForceMode::Impulse:
      velocity += factor * force / def.mass;
      break;
    case ForceMode::VelocityChange:
      velocity += factor * force;
      break;
  }
  if (force != Vec3(0)) sleeping = false;
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vec3 com = WorldCenterOfMass();
  const float distance = glm::length(com - centre);
  if (radius > 0 && distance >= radius) return;
  // Force 100 at distance 4 of radius 10 gives 100 * (1 - 0.4) = 60.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // With Up as (0, 1, 0), centre at the origin, com (3, 0, 0) and a modifier of 4, away is (3, 4,
  // 0) and the direction (0.6, 0.8, 0).
  const Vec3 away = com - (centre - math::Up * upwardsModifier);
  const float length = glm::length(away);
  // A body right at the lowered centre has no direction to be pushed in, so it goes up and a
  // division by zero is avoided.
  const Vec3 direction = length > 1e-6f ? away / length : math::Up;
  AddForce(direction * (force * falloff), mode);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (InSimulation()) return physics::ToVec3(record->body->getCenterOfMassPosition());
  const Transform& transform = GetTransform();
  const Vec3 local = record ? record->localCom : Vec3(0);
  return transform.Position() + transform.Rotation() * local;
}

void Rigidbody::OnEnable() {
  // Without a physics world nothing is registered; one created later picks the body up from the
  // live components.
  if (physics::Backend* found = physics::Backend::Of(GetWorld())) found->Register(*this);
}

void Rigidbody::OnDisable() {
  if (backend) backend->Unregister(*this);
}

}  // namespace sa
