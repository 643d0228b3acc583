#include "targets/RideTargetController.h"

#include "core/Stage.h"
#include "core/StageManager.h"
#include "targets/MonsterCarManager.h"

void RideTargetController::Setting() {
  Stage* stage = StageManager::Instance()->CurrentStage();
  MonsterCarManager* cars = stage ? stage->monsterCarManager.Get() : nullptr;
  car = cars ? cars->GetCarController() : nullptr;
  if (CarController* ride = car.Get()) ride->Setting(&GetTransform(), false);
  TargetController::Setting();
}

void RideTargetController::DeathHandler() {
  Stage* stage = StageManager::Instance()->CurrentStage();
  // The body must be off the seat before the car leaves, or it would be carried away.
  if (sa::GameObject* road = stage ? stage->road.Get() : nullptr) GetGameObject().SetParent(road);
  if (CarController* ride = car.Get()) ride->GetOut();
}
