/*
 * Answers where a body will be by asking the Mover on its own object, falling back to its present
 * position when it has none.
 */
#include "targets/MoverForecast.h"

#include "platform/scene/GameObject.h"
#include "targets/Mover.h"

namespace MoverForecast {

const Mover* MoverOf(const sa::GameObject& body) {
  for (const auto& component : body.Components()) {
    if (component->IsPendingDestroy()) continue;
    // Mover is not a component type, so only a run-time cast finds it.
    if (const auto* mover = dynamic_cast<const Mover*>(component.get())) return mover;
  }
  return nullptr;
}

sa::Vec3 PositionAfter(const sa::GameObject& body, float seconds) {
  if (const Mover* mover = MoverOf(body)) return mover->PositionAfter(seconds);
  return body.GetTransform().Position();
}

bool IsMoving(const sa::GameObject& body) {
  const Mover* mover = MoverOf(body);
  return mover && mover->IsMoving();
}

}  // namespace MoverForecast
