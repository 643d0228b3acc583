#pragma once
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/backend/Proxy.h"

namespace sa {
class Rigidbody;
}

namespace sa::physics {

struct ColliderRecord;
struct JointRecord;

/// Motion state of a kinematic body: Bullet reads the pose the transform sync set, works out
/// the body's velocity from the change and pushes what lies in the way.
class KinematicMotion final : public btMotionState {
 public:
  void getWorldTransform(btTransform& out) const override { out = target; }
  void setWorldTransform(const btTransform& pose) override { (void)pose; }
  btTransform target = btTransform::getIdentity();
};

/// The back end's side of one registered `Rigidbody`: its Bullet body, shape and the
/// bookkeeping that keeps body and transform in step.
struct BodyRecord {
  Rigidbody* rigidbody = nullptr;  ///< registered body; the record dies before it does
  std::uint32_t serial = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  ///< when the shape is more than one plain part
  btEmptyShape emptyShape;                    ///< stands in while the body has no solid part
  KinematicMotion motion;
  Proxy proxy;

  std::vector<ColliderRecord*> parts;     ///< solid colliders, in compound child order
  std::vector<ColliderRecord*> triggers;  ///< trigger colliders riding on this body
  std::vector<JointRecord*> joints;       ///< connected joints with this body at either end

  BodyKind kind = BodyKind::Dynamic;
  Vec3 localCom{0, 0, 0};     ///< centre of mass in the object's rotated frame, world units
  Vec3 unitInertia{1, 1, 1};  ///< principal inertia per kilogram
  bool inWorld = false;
  bool dirty = true;  ///< shape or parts changed: rebuild before the next step
  int depth = 0;      ///< ancestors of the object, for parent-first write-back
  std::uint64_t ancestry = 0;

  bool written = false;  ///< the local pose below is what the body last wrote
  Vec3 writtenPosition{0, 0, 0};
  Quat writtenRotation{1, 0, 0, 0};
  Vec3 followedPosition{0, 0, 0};  ///< world pose a kinematic body last followed
  Quat followedRotation{1, 0, 0, 0};
  btVector3 preStepLinear{0, 0, 0};  ///< velocities when the step began, for contact reports
  btVector3 preStepAngular{0, 0, 0};
  bool activeBeforeStep = false;
  bool restAnchored = false;  ///< `restPose` holds where the body came to rest
  float restSeconds = 0;      ///< awake steps spent within reach of `restPose`
  float restReach = 0;        ///< how far the shape reaches from the centre of mass
  btTransform restPose = btTransform::getIdentity();

  /// Wakes the body as something acting on it does, and starts its rest window again.
  void Wake() {
    body->activate(true);
    restAnchored = false;
  }
  /// World transform of the object (not of the centre of mass) from the Bullet pose.
  void ObjectPose(Vec3& position, Quat& rotation) const;
  /// Bullet transform of the centre of mass for an object pose.
  btTransform CenterOfMassPose(const Vec3& position, const Quat& rotation) const;
  /// Velocity of the body at a world point, as it was when the step began.
  btVector3 PreStepVelocityAt(const btVector3& point) const;
};

}  // namespace sa::physics
