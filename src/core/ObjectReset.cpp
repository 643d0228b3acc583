/*
 * Records the local pose on each enable and restores it on disable, so whatever moved the object
 * in between is undone before it is shown again.
 */
#include "core/ObjectReset.h"

#include "platform/scene/GameObject.h"

void ObjectReset::OnEnable() {
  startPosition = GetTransform().LocalPosition();
  localEular = GetTransform().LocalEulerAngles();
}

void ObjectReset::OnDisable() {
  GetTransform().SetLocalPosition(startPosition);
  GetTransform().SetLocalEulerAngles(localEular);
  sa::Rigidbody* body = rb.Get();
  // With no body assigned, one on this object is used if present.
  if (!body) body = GetGameObject().GetComponent<sa::Rigidbody>();
  if (body) {
    body->SetKinematic(true);
    body->SetConstraints(sa::RigidbodyConstraints::FreezeAll);
  }
}
