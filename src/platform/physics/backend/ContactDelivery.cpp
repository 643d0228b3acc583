/*
 * Turns recorded contact events into handler calls on scene components, first for side a and then
 * for side b. Handlers run in the middle of these loops and may disable or destroy objects, so
 * colliders travel as refs that are resolved again before each call.
 */
#include "platform/physics/backend/ContactDelivery.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace sa::physics {
namespace {

// Walks up the parents because an object counts as going away when an ancestor is pending
// destruction, even if its own flag is not set.
bool Doomed(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->Parent()) {
    if (at->IsPendingDestroy()) return true;
  }
  return false;
}

bool Alive(const Collider* collider) {
  return collider && collider->IsActiveAndEnabled() && !collider->IsPendingDestroy() &&
         !Doomed(collider->GetGameObject());
}

/// Delivers to the components `object` had when delivery to it began.
void DeliverTo(GameObject& object, const Ref<Collider>& self, const Ref<Collider>& other,
               const Collision* collision) {
  const std::size_t count = object.Components().size();
  // The count taken up front leaves out components that a handler adds; the live size keeps the
  // index in range if a handler removes some.
  for (std::size_t i = 0; i < count && i < object.Components().size(); ++i) {
    Collider* selfCollider = self.Get();
    Collider* otherCollider = other.Get();
    if (!Alive(selfCollider) || !Alive(otherCollider) || Doomed(object)) return;
    Component& recipient = *object.Components()[i];
    if (!recipient.IsActiveAndEnabled() || recipient.IsPendingDestroy()) continue;
    if (collision)
      recipient.OnCollisionEnter(*collision);
    else
      recipient.OnTriggerEnter(*otherCollider);
  }
}

void DeliverSide(const Ref<Collider>& self, const Ref<Rigidbody>& selfBody, const Ref<Collider>& other,
                 const Ref<Rigidbody>& otherBody, const ContactEvent& event, bool sideA) {
  Collider* selfCollider = self.Get();
  if (!selfCollider) return;
  Collision collision;
  const Collision* info = nullptr;
  // For a trigger, info stays null, which is what makes DeliverTo call the trigger handler.
  if (!event.trigger) {
    collision.collider = other.Get();
    collision.rigidbody = otherBody.Get();
    collision.point = event.point;
    collision.normal = sideA ? event.normal : -event.normal;
    // If a falls at (0, -5, 0) onto a resting b, a is told (0, 5, 0) and b is told (0, -5, 0).
    collision.relativeVelocity =
        sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    info = &collision;
  }
  GameObject& own = selfCollider->GetGameObject();
  DeliverTo(own, self, other, info);
  // When the body sits on the collider's own object, its components have been called already.
  if (Rigidbody* body = selfBody.Get();
      body && body->IsActiveAndEnabled() && &body->GetGameObject() != &own) {
    DeliverTo(body->GetGameObject(), self, other, info);
  }
}

}  // namespace

void DeliverContacts(const std::vector<ContactEvent>& events) {
  for (const ContactEvent& event : events) {
    if (!Alive(event.a.Get()) || !Alive(event.b.Get())) continue;
    DeliverSide(event.a, event.bodyA, event.b, event.bodyB, event, true);
    DeliverSide(event.b, event.bodyB, event.a, event.bodyA, event, false);
  }
}

}  // namespace sa::physics
