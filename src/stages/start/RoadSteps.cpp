/*
 * Seats the agent in the player's car and controls the road strip that scrolls under it. The car
 * steps act on the PlayerController and PlayerCarController instances, so those must exist before
 * a call. The road steps resolve the script's reference and hand the strip's transform to
 * RoadScroll; Loop and Once log an unset road, while Stop and Reset do nothing for it.
 */
#include "stages/start/RoadSteps.h"

#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "aiming/RoadScroll.h"
#include "core/GameTypes.h"
#include "stages/ScriptMessages.h"
#include "targets/DrivePeople.h"

namespace RoadSteps {
namespace {

/// The road strip of field `road`, or nullptr with the content fault logged.
sa::GameObject* Strip(sa::Component& script, const sa::Ref<sa::GameObject>& road) {
  sa::GameObject* strip = road.Get();
  if (!strip) ScriptMessages::FieldError(script, &road, "the road to scroll is not set");
  return strip;
}

}  // namespace

void BoardCar() {
  PlayerController::Instance()->GetGameObject().SetParent(&PlayerCarController::Instance()->GetGameObject(),
                                                          true);
}

void PlaceCar(const sa::Vec3& position) {
  PlayerCarController::Instance()->GetTransform().SetPosition(position);
}

void CarPose(const sa::Vec3& angles, const sa::Vec3& carPosition) {
  // Boarding comes first: the angles are local, so they count from the car only once the agent is
  // its child, and moving the car afterwards carries the agent along.
  BoardCar();
  PlayerController::Instance()->GetTransform().SetLocalEulerAngles(angles);
  PlaceCar(carPosition);
  PlayerCarController::Instance()->PlayerRide();
}

void Bus() { PlayerCarController::Instance()->ChangeCar(CarType::Bus); }

void Loop(sa::Component& script, const sa::Ref<sa::GameObject>& road) {
  if (sa::GameObject* strip = Strip(script, road)) RoadScroll::Loop(strip->GetTransform());
}

void Once(sa::Component& script, const sa::Ref<sa::GameObject>& road) {
  if (sa::GameObject* strip = Strip(script, road)) RoadScroll::Once(strip->GetTransform());
}

void Stop(const sa::Ref<sa::GameObject>& road) {
  if (sa::GameObject* strip = road.Get()) RoadScroll::Stop(strip->GetTransform());
}

void Reset(const sa::Ref<sa::GameObject>& road) {
  if (sa::GameObject* strip = road.Get()) RoadScroll::Reset(strip->GetTransform());
}

void StartDriver(sa::Component& script, const sa::Ref<DrivePeople>& car) {
  if (DrivePeople* driver = car.Get()) {
    // Only a car that is set gets here; the return keeps it from reaching the error below.
    driver->Setting();
    return;
  }
  ScriptMessages::FieldError(script, &car, "the civilian car to set off is not set");
}

}  // namespace RoadSteps
