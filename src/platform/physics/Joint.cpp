/*
 * Keeps a joint's settings and its registration with the physics backend. Each setter stores its
 * value first and then calls SettingsChanged, which notifies the backend only if one is held.
 * Equal values are not filtered out, so setting the same anchor twice notifies twice.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/backend/Backend.h"
#include "platform/physics/backend/JointRecord.h"

namespace sa {

Joint::Joint(JointKind kind, Rigidbody* connectedBody, const Vec3& anchor, const Vec3& axis,
             bool enableCollision)
    : kind(kind),
      connectedBody(connectedBody),
      anchor(anchor),
      axis(axis),
      enableCollision(enableCollision) {}

Joint::~Joint() {
  if (backend) backend->Unregister(*this);
}

Rigidbody* Joint::ConnectedBody() const { return connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody = body;
  SettingsChanged();
}

void Joint::SetAnchor(const Vec3& localAnchor) {
  anchor = localAnchor;
  SettingsChanged();
}

void Joint::SetAxis(const Vec3& localAxis) {
  axis = localAxis;
  SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision = enable;
  SettingsChanged();
}

// A record alone is not enough: a registered joint may have no constraint yet, and then this is
// false.
bool Joint::IsConnected() const { return record && record->constraint; }

void Joint::OnEnable() {
  if (physics::Backend* found = physics::Backend::Of(GetWorld())) found->Register(*this);
}

// The check makes this harmless for a joint that found no backend when it was enabled.
void Joint::OnDisable() {
  if (backend) backend->Unregister(*this);
}

void Joint::SettingsChanged() {
  if (backend) backend->JointChanged(*this);
}

}  // namespace sa
