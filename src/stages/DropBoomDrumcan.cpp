#include "stages/DropBoomDrumcan.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

void DropBoomDrumcan::Awake() {
  ExplosiveDrum::Awake();
  // The pieces follow the falling drum a step behind it; touching its own collider they would
  // shove it about on the way down.
  std::vector<sa::Collider*> shape;
  std::vector<sa::Collider*> pieces;
  sa::GameObject& self = GetGameObject();
  for (const auto& component : self.Components()) {
    if (auto* collider = dynamic_cast<sa::Collider*>(component.get()); collider && !collider->IsTrigger())
      shape.push_back(collider);
  }
  for (std::size_t i = 0; i < self.ChildCount(); ++i) self.Child(i).GetComponentsInChildren(pieces, true);
  sa::PhysicsWorld& physics = sa::Engine::Current().Physics();
  for (sa::Collider* own : shape) {
    for (sa::Collider* piece : pieces) physics.IgnoreCollision(*own, *piece);
  }
}

void DropBoomDrumcan::OnInteraction() {
  if (sa::Rigidbody* holder = rigidbody.Get()) {
    holder->SetConstraints(sa::RigidbodyConstraints::None);
    // A body held still for long has gone to sleep, and freeing its axes alone would leave it
    // hanging in the air.
    holder->WakeUp();
  }
  if (count == 0) {
    count = 1;
    return;
  }
  if (isUse) return;
  Explode();
}

void DropBoomDrumcan::OnTriggerEnter(sa::Collider& other) {
  if (other.GetGameObject().CompareTag("Ground")) OnInteraction();
}

void DropBoomDrumcan::OnDisable() {
  count = 0;
  ExplosiveDrum::OnDisable();
}

void DropBoomDrumcan::TreatBody(sa::GameObject& found, sa::Rigidbody& body) {
  body.SetVelocity({0, 0, 0});
  if (IsVictim(found) && !InRange(found)) return;
  body.SetConstraints(sa::RigidbodyConstraints::None);
  Push(body);
  if (IsVictim(found)) Kill(found);
}
