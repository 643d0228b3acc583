#include "platform/physics/backend/Rest.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/backend/BodyRecord.h"

namespace sa::physics {
namespace {

float ReachFromCentre(const btCollisionShape& shape) {
  btVector3 centre;
  btScalar radius = 0;
  shape.getBoundingSphere(centre, radius);
  return centre.length() + radius;
}

/// How far any point of a body of `reach` has moved between the two poses, at most: the shift
/// of the centre plus the arc of the farthest point.
float FarthestShift(const btTransform& at, const btTransform& anchor, float reach) {
  const float shift = (at.getOrigin() - anchor.getOrigin()).length();
  const btScalar dot = std::min<btScalar>(1, std::abs(at.getRotation().dot(anchor.getRotation())));
  return shift + 2 * std::acos(dot) * reach;
}

}  // namespace

void MarkResting(const std::vector<BodyRecord*>& bodyOrder, float seconds, const PhysicsSettings& settings) {
  if (settings.restSeconds <= 0) return;
  for (BodyRecord* body : bodyOrder) {
    if (!body->inWorld || body->kind != BodyKind::Dynamic) continue;
    btRigidBody& rigid = *body->body;
    if (!rigid.isActive()) {
      body->restAnchored = false;
      continue;
    }
    const btTransform& at = rigid.getWorldTransform();
    if (!body->restAnchored) {
      body->restReach = ReachFromCentre(*rigid.getCollisionShape());
    } else if (FarthestShift(at, body->restPose, body->restReach) <= settings.restDistance) {
      body->restSeconds += seconds;
      // Bullet has just set the state from this step's speeds; a body it found slow is already
      // waiting to sleep, and one held awake on purpose stays so.
      if (body->restSeconds >= settings.restSeconds && rigid.getActivationState() == ACTIVE_TAG)
        rigid.setActivationState(WANTS_DEACTIVATION);
      continue;
    }
    body->restPose = at;
    body->restAnchored = true;
    body->restSeconds = 0;
  }
}

}  // namespace sa::physics
