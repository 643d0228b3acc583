#include "bot/MotionForecast.h"

#include "platform/scene/GameObject.h"
#include "targets/Mover.h"
#include "targets/MoverForecast.h"

namespace sa::bot {

Vec3 MotionForecast::PositionAfter(const GameObject& body, float seconds) {
  const Vec3 own = MoverForecast::PositionAfter(body, seconds);
  return own + CarriedOffset(body, seconds);
}

Vec3 MotionForecast::CarriedOffset(const GameObject& body, float seconds) {
  // Each mover answers as if its parent held still, so the offsets of a carrier and of what
  // carries that carrier add up.
  Vec3 offset{0, 0, 0};
  for (const GameObject* at = body.Parent(); at; at = at->Parent()) {
    const Mover* mover = MoverForecast::MoverOf(*at);
    if (!mover || !mover->IsMoving()) continue;
    offset += mover->PositionAfter(seconds) - at->GetTransform().Position();
  }
  return offset;
}

bool MotionForecast::IsMoving(const GameObject& body) {
  for (const GameObject* at = &body; at; at = at->Parent()) {
    if (MoverForecast::IsMoving(*at)) return true;
  }
  return false;
}

}  // namespace sa::bot
