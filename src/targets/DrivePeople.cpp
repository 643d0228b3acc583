/*
 * Drives a civilian car to its stop, then shuttles it back and forth until something stops it.
 * Setting starts the first leg, whose completion calls Moving; GoForward and BoomCar both kill the
 * running tween before taking over. The handle of the latest tween is kept in drive, and the
 * position forecasts read from it.
 */
#include "targets/DrivePeople.h"

#include <glm/geometric.hpp>
#include <vector>

#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"

void DrivePeople::OnDisable() {
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  ObjectReset::OnDisable();
}

void DrivePeople::Setting() {
  if (type != InType::Direct) return;
  drive = sa::Engine::Current()
              .Tweens()
              .Move(GetTransform(), point, DriveInSeconds)
              .SetEase(sa::Ease::Linear)
              .OnComplete([car = sa::Ref<DrivePeople>(this)] {
                if (DrivePeople* self = car.Get()) self->Moving();
              });
}

void DrivePeople::Moving() {
  // A zero range would leave the shuttle no distance to cover, so it becomes 1: a car at x = 4
  // facing +x swings between 4 and 5. A negative range swings it backwards.
  if (xRnage == 0) xRnage = 1;
  const sa::Transform& self = GetTransform();
  // The computed point is stored, so later calls reuse this world point instead of measuring again
  // from the car.
  if (glm::dot(movingPoint, movingPoint) < 1e-10f) movingPoint = self.Position() + self.Right() * xRnage;
  drive = sa::Engine::Current()
              .Tweens()
              .Move(GetTransform(), movingPoint, movingSpeed)
              .SetSpeedBased()
              .SetEase(sa::Ease::Linear)
              .SetLoops(-1, sa::LoopType::Yoyo);
}

void DrivePeople::GoForward() {
  sa::Transform& self = GetTransform();
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  tweens.KillTarget(self);
  drive = tweens.Move(self, self.Position() + self.Right() * GoDistance, GoSpeed)
              .SetSpeedBased()
              .SetEase(sa::Ease::Linear);
}

void DrivePeople::BoomCar() {
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  const StageManager* stages = StageManager::Existing();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  sa::GameObject* road = stage ? stage->road.Get() : nullptr;
  // Without a current stage or road the car just stops, and it and its passengers keep their
  // parents.
  if (!road) return;
  sa::GameObject* holder = peoples.Get();
  // Moving a passenger changes the holder's children, so they are gathered first.
  std::vector<sa::GameObject*> passengers;
  if (holder) {
    passengers.reserve(holder->ChildCount());
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) passengers.push_back(&holder->Child(i));
  }
  GetGameObject().SetParent(road, true);
  // Passengers become children of the road beside the car, no longer of their holder.
  for (sa::GameObject* passenger : passengers) passenger->SetParent(road, true);
}

sa::Vec3 DrivePeople::PositionAfter(float seconds) const {
  // The tweens here move the world position, so the forecast needs no conversion from a parent's
  // space; with no forecast, the present position is the answer.
  return drive.MoveValueAfter(seconds).value_or(GetTransform().Position());
}

bool DrivePeople::IsMoving() const { return drive.IsPlaying(); }
