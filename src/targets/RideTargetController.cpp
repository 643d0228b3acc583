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
