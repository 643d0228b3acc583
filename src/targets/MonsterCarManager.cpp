#include "targets/MonsterCarManager.h"

void MonsterCarManager::Start() {
  sa::GameObject& self = GetGameObject();
  objects.clear();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) objects.emplace_back(&self.Child(i));
  len = static_cast<std::int32_t>(objects.size());
}

void MonsterCarManager::OnEnable() {
  sa::GameObject& self = GetGameObject();
  // Detaching first puts each car back at the end, so the stored order is restored too.
  for (const sa::Ref<sa::GameObject>& stored : objects) {
    sa::GameObject* car = stored.Get();
    if (!car) continue;
    car->SetParent(nullptr);
    car->SetParent(&self);
  }
}

CarController* MonsterCarManager::GetCarController() {
  if (count >= len) return nullptr;
  sa::GameObject* object = objects[static_cast<std::size_t>(count)].Get();
  ++count;
  CarController* car = object ? object->GetComponent<CarController>() : nullptr;
  if (!car) return nullptr;
  outCar = car;
  if (car->totalCount == 1) return car;
  ++car->targetCount;
  // The first of the two riders steps back, so the next call hands out the same car.
  if (car->targetCount == 1) --count;
  return car;
}
