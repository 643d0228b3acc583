#pragma once
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <memory>

#include "platform/base/Math.h"

namespace sa {
class Joint;
}

namespace sa::physics {

struct BodyRecord;

/// The back end's side of one registered joint: its Bullet constraint while both ends are in
/// the world, and the connected body's frame captured when it first connected.
struct JointRecord {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRecord* bodyA = nullptr;  ///< own body, while connected
  BodyRecord* bodyB = nullptr;  ///< connected body, while connected (null: the world)
  bool dirty = true;            ///< settings changed: rebuild the constraint

  bool frameCaptured = false;          ///< connected frame below is valid
  const void* capturedFor = nullptr;   ///< connected Rigidbody the frame was captured for
  Vec3 connectedAnchor{0, 0, 0};       ///< anchor in the connected object's space (world: world space)
  Quat connectedRotation{1, 0, 0, 0};  ///< joint frame in the connected object's space
};

}  // namespace sa::physics
