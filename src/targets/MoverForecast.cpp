#include "targets/MoverForecast.h"

#include "platform/scene/GameObject.h"
#include "targets/MovePeopleController.h"
#include "targets/WalkingTarget.h"

namespace MoverForecast {

sa::Vec3 PositionAfter(const sa::GameObject& body, float seconds) {
  if (const auto* walker = body.GetComponent<WalkingTarget>()) return walker->PositionAfter(seconds);
  if (const auto* person = body.GetComponent<MovePeopleController>()) return person->PositionAfter(seconds);
  return body.GetTransform().Position();
}

bool IsMoving(const sa::GameObject& body) {
  if (const auto* walker = body.GetComponent<WalkingTarget>()) return walker->IsWalking();
  if (const auto* person = body.GetComponent<MovePeopleController>()) return person->IsMoving();
  return false;
}

}  // namespace MoverForecast
