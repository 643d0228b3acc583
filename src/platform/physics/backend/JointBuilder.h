#pragma once
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>

namespace sa::physics {

struct BodyRecord;
struct JointRecord;

/// Builds the Bullet constraint of `record`'s joint between body `a` and body `b` (both in the
/// world), or the fixed `world` body when `b` is null. Captures the connected side's frame the
/// first time (or when the connected body changed) and reuses it afterwards.
std::unique_ptr<btTypedConstraint> BuildConstraint(JointRecord& record, BodyRecord& a, BodyRecord* b,
                                                   btRigidBody& world);

}  // namespace sa::physics
