/*
 * Fills the start pose from the player object; without one, both fields stay unchanged.
 */
#include "core/StartEvent.h"

#include "platform/scene/World.h"

void StartEvent::GetPoint() {
  sa::GameObject* player = GetWorld().FindWithTag("Player");
  if (!player) return;
  startPosition = player->GetTransform().Position();
  startRotate = player->GetTransform().LocalEulerAngles();
}
