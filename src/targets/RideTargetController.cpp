#include "targets/RideTargetController.h"

#include "core/Stage.h"
#include "core/StageManager.h"
#include "targets/MonsterCarManager.h"

void RideTargetController::Setting() {
  const StageManager* stages = StageManager::Existing();
  Stage* stage = stages ? stages->CurrentStage() : nullptr;
  MonsterCarManager* cars = stage ? stage->monsterCarManager.Get() : nullptr;
  car = cars ? cars->GetCarController() : nullptr;
  if (CarController* ride = car.Get()) ride->Setting(&GetTransform(), false);
  TargetController::Setting();
}

void RideTargetController::DeathHandler() {
  const StageManager* stages = StageManager::Existing();
  Stage* stage = stages ? stages->CurrentStage() : nullptr;
  // The body must be off the seat before the car leaves, or it would be carried away.
  if (sa::GameObject* road = stage ? stage->road.Get() : nullptr) {
    if (!home) home = GetGameObject().Parent();
    GetGameObject().SetParent(road);
  }
  if (CarController* ride = car.Get()) ride->GetOut();
}

void RideTargetController::OnDisable() {
  // Left on the road it would come back outside its group: counted as living but never armed,
  // so a retried stage could not be cleared.
  if (sa::GameObject* parent = home.Get()) GetGameObject().SetParent(parent, false);
  home = nullptr;
  TargetController::OnDisable();
}

const CarController* RideTargetController::Seat() const {
  const CarController* ride = car.Get();
  // The car lets go of its riders when it leaves or is blown up; a dead rider is left behind.
  if (!ride || ride->isGetout || isDie) return nullptr;
  return ride;
}

sa::Vec3 RideTargetController::PositionAfter(float seconds) const {
  const sa::Vec3 now = GetTransform().Position();
  const CarController* ride = Seat();
  if (!ride || !ride->IsMoving()) return now;
  return now + ride->PositionAfter(seconds) - ride->GetTransform().Position();
}

bool RideTargetController::IsMoving() const {
  const CarController* ride = Seat();
  return ride && ride->IsMoving();
}
