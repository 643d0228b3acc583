/*
 * Links a collider to the physics backend of its scene world. Enabling looks that backend up and
 * registers, and disabling or destruction unregisters through the held pointer. The setters store
 * the new value before calling ShapeChanged, which does nothing while no backend is held, so edits
 * made then simply wait in the fields.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/backend/Backend.h"
#include "platform/scene/GameObject.h"

namespace sa {

Collider::Collider(ColliderShape shape, const Vec3& center, bool trigger)
    : shape(shape), center(center), trigger(trigger) {}

Collider::~Collider() {
  if (backend) backend->Unregister(*this);
}

void Collider::SetTrigger(bool isTrigger) {
  if (trigger == isTrigger) return;
  trigger = isTrigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& localCenter) {
  center = localCenter;
  ShapeChanged();
}

// Starts at the collider's own object, so a body there wins over an ancestor's. A disabled or
// dying body is passed over and the search continues upwards.
Rigidbody* Collider::AttachedRigidbody() const {
  for (const GameObject* at = &GetGameObject(); at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->IsActiveAndEnabled() && !body->IsPendingDestroy()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (physics::Backend* found = physics::Backend::Of(GetWorld())) found->Register(*this);
}

void Collider::OnDisable() {
  if (backend) backend->Unregister(*this);
}

void Collider::ShapeChanged() {
  if (backend) backend->ColliderChanged(*this);
}

}  // namespace sa
