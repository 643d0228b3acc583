/*
 * Converts between the two poses of a body, as Bullet places it by its centre of mass and the
 * scene by its object, and finds the collider that a contact's child index refers to.
 */
#include "platform/physics/backend/BodyRecord.h"

#include "platform/physics/backend/ColliderRecord.h"
#include "platform/physics/backend/Convert.h"

namespace sa::physics {

void BodyRecord::ObjectPose(Vec3& position, Quat& rotation) const {
  const btTransform& pose = body->getWorldTransform();
  rotation = ToQuat(pose.getRotation());
  position = ToVec3(pose.getOrigin()) - rotation * localCom;
}

btTransform BodyRecord::CenterOfMassPose(const Vec3& position, const Quat& rotation) const {
  return ToBt(position + rotation * localCom, rotation);
}

btVector3 BodyRecord::PreStepVelocityAt(const btVector3& point) const {
  // The saved velocities are used for dynamic bodies only; other kinds are asked for their present
  // velocity.
  if (kind != BodyKind::Dynamic)
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
  return preStepLinear + preStepAngular.cross(point - body->getCenterOfMassPosition());
}

ColliderRecord* ColliderAt(const Proxy& proxy, int childIndex) {
  if (!proxy.isBody) return proxy.single;
  const auto& parts = proxy.body->parts;
  if (parts.empty()) return nullptr;
  // A plain shape has no children, so the index, which Bullet leaves at -1 then, is ignored.
  if (!proxy.body->compound) return parts.front();
  if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= parts.size()) return nullptr;
  return parts[static_cast<std::size_t>(childIndex)];
}

}  // namespace sa::physics
