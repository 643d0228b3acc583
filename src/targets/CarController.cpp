#include "targets/CarController.h"

#include <cmath>

#include "core/ObjectPoolingManager.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "targets/Enemy.h"

namespace {

void Show(const sa::Ref<sa::GameObject>& object, bool shown) {
  if (sa::GameObject* found = object.Get()) found->SetActive(shown);
}

sa::GameObject* Road() {
  const StageManager* stages = StageManager::Existing();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  return stage ? stage->road.Get() : nullptr;
}

}  // namespace

void CarController::Awake() {
  localEular = GetTransform().LocalEulerAngles();
  designParent = GetGameObject().Parent();
}

void CarController::OnEnable() { startPosiiton = GetTransform().LocalPosition(); }

void CarController::OnDisable() {
  // A blown-up car rides the road, which may have scrolled anywhere; its recorded pose is local
  // to the parent it was placed under, so it goes back there first.
  sa::GameObject* home = designParent.Get();
  if (home && GetGameObject().Parent() != home) GetGameObject().SetParent(home, false);
  sa::Transform& self = GetTransform();
  self.SetLocalEulerAngles(localEular);
  sa::Engine::Current().Tweens().KillTarget(self);
  isBoom = false;
  self.SetLocalPosition(startPosiiton);
  dieCount = 0;
  targetCount = 0;
  target = nullptr;
  target2 = nullptr;
  if (sa::Rigidbody* body = GetGameObject().GetComponent<sa::Rigidbody>()) {
    body->SetKinematic(true);
    body->SetVelocity({0, 0, 0});
  }
}

void CarController::Setting(sa::Transform* mosnter, bool isNotParent) {
  // The two riders of a two-seat car are seated one after the other as their group is armed;
  // the car drives in once, with the first. A second entry would restart the drive and add its
  // turn to the first's, leaving the car askew.
  const bool secondRider = mosnter && target;
  if (mosnter) {
    if (!target) {
      target = &mosnter->Owner();
    } else {
      target2 = &mosnter->Owner();
    }
  }
  if (sa::Animator* body = animator.Get()) body->SetEnabled(false);
  isGetout = false;
  if (!secondRider) Show(defaultParticle, false);
  switch (secondRider ? InType::Back : inType) {
    case InType::Right:
      RightEntry();
      break;
    case InType::Left:
      LeftEntry();
      break;
    case InType::Direct:
      Direct();
      break;
    case InType::Back:
      break;
  }
  if (!isNotParent) {
    sa::RoutineScheduler& routines = sa::Engine::Current().Routines();
    // One routine glues both seats; a second rider joins the one already running.
    if (!routines.IsRunning(carStartRoutine)) carStartRoutine = routines.Start(*this, CarStart());
    PlaceRiders();
  } else if (mosnter) {
    PlaceRiders();
    if (sa::GameObject* rider = target.Get()) rider->SetParent(&GetGameObject(), true);
    if (sa::GameObject* rider = target2.Get()) rider->SetParent(&GetGameObject(), true);
  }
}

void CarController::PlaceRiders() {
  if (sa::GameObject* rider = target.Get()) {
    if (const sa::GameObject* seat = targetPosition.Get())
      rider->GetTransform().SetPosition(seat->GetTransform().Position());
  }
  if (sa::GameObject* rider = target2.Get()) {
    if (const sa::GameObject* seat = targetPosition2.Get())
      rider->GetTransform().SetPosition(seat->GetTransform().Position());
  }
}

sa::Routine CarController::CarStart() {
  while (!isGetout) {
    PlaceRiders();
    co_await sa::NextFrame{};
  }
}

void CarController::RightEntry() {
  GetTransform().SetLocalEulerAngles({0, EntryYaw, 0});
  MovePoint(targetPoint, EntryYaw);
}

void CarController::LeftEntry() {
  GetTransform().SetLocalEulerAngles({0, -EntryYaw, 0});
  MovePoint(targetPoint, -EntryYaw);
}

void CarController::Direct() { MovePoint(targetPoint, 0); }

void CarController::MovePoint(const sa::Vec3& point, float rotateX, sa::TweenCallback handler) {
  sa::Transform& self = GetTransform();
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  // The handler waits in the car, not in the tween's callback, whose inline storage is too small.
  arrived = std::move(handler);
  driveIsLocal = true;
  getout = tweens.LocalMove(self, point, DriveInSeconds)
               .SetEase(sa::Ease::Linear)
               .OnComplete([car = sa::Ref<CarController>(this)] {
                 CarController* self = car.Get();
                 if (!self) return;
                 Show(self->defaultParticle, true);
                 self->StartShake(self->GetTransform().Position());
                 sa::TweenCallback then = std::move(self->arrived);
                 if (then) then();
               });
  if (rotateX != 0) {
    const float swing = std::copysign(SwingPast, rotateX);
    tweens.LocalRotate(self, {0, -rotateX - swing, 0}, TurnSeconds, sa::RotateMode::LocalAxisAdd)
        .SetEase(sa::Ease::Linear);
    tweens.LocalRotate(self, {0, swing, 0}, SettleSeconds, sa::RotateMode::LocalAxisAdd)
        .SetEase(sa::Ease::Linear)
        .SetDelay(SettleDelay);
  }
  EmitSmoke();
}

void CarController::StartShake(const sa::Vec3& point) {
  sa::Transform& self = GetTransform();
  // NOTE: the shake is about the car's world position on arrival, not its local stop point:
  // the two differ whenever the cars' holder is not at the world's origin.
  moving = sa::Engine::Current()
               .Tweens()
               .Move(self, point + self.Right() / 4.0f, ShakeSpeed)
               .SetSpeedBased()
               .SetEase(sa::Ease::Linear)
               .SetLoops(-1, sa::LoopType::Yoyo);
}

void CarController::EmitSmoke() {
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  const sa::GameObject* from = smokePoint.Get();
  if (!pools || !from) return;
  trailParticle = pools->GetObject(SmokeTrail, from->GetTransform().Position(), SmokeSeconds);
  sa::RoutineScheduler& routines = sa::Engine::Current().Routines();
  routines.Stop(followRoutine);
  followRoutine = routines.Start(*this, followEffect());
}

sa::Routine CarController::followEffect() {
  while (getout.IsPlaying()) {
    sa::GameObject* trail = trailParticle.Get();
    const sa::GameObject* from = smokePoint.Get();
    if (trail && from) trail->GetTransform().SetPosition(from->GetTransform().Position());
    co_await sa::NextFrame{};
  }
}

void CarController::GetOut() {
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  tweens.KillTarget(GetTransform());
  ++dieCount;
  // A two-rider car waits for its second rider; a blown-up car goes nowhere.
  if (isBoom || (dieCount == 1 && target2)) return;
  if (sa::Animator* body = animator.Get()) body->SetEnabled(true);
  isGetout = true;
  moving.Kill();
  Show(defaultParticle, false);
  // A sequence on the car's own transform: the stage's reset kills it with the car's tweens.
  tweens.CreateSequence()
      .AppendInterval(GetOutDelay)
      .AppendCallback([car = sa::Ref<CarController>(this)] {
        if (CarController* self = car.Get()) self->DriveOff();
      })
      .SetTarget(sa::TweenTarget::Of(GetTransform()));
}

void CarController::DriveOff() {
  switch (outType) {
    case InType::Right:
      GetOutLeft();
      break;
    case InType::Left:
      GetOutRight();
      break;
    case InType::Direct:
      GetOutDirect();
      break;
    case InType::Back:
      GetOutBack();
      break;
  }
}

void CarController::GetOutLeft() {
  if (isBoom) return;
  if (sa::Animator* body = animator.Get()) body->SetTrigger("Left");
  const sa::Transform& self = GetTransform();
  OutMovePoint(self.Position() + self.Right() * OutDistance + self.Forward() * OutDistance, OutSpeed);
}

void CarController::GetOutRight() {
  if (isBoom) return;
  if (sa::Animator* body = animator.Get()) body->SetTrigger("Right");
  const sa::Transform& self = GetTransform();
  OutMovePoint(self.Position() + self.Right() * OutDistance - self.Forward() * OutDistance, OutSpeed);
}

void CarController::GetOutDirect() {
  const sa::Transform& self = GetTransform();
  OutMovePoint(self.Position() + self.Right() * OutDistance, OutSpeed);
}

void CarController::GetOutBack() {
  const sa::Transform& self = GetTransform();
  OutMovePoint(self.Position() - self.Right() * OutDistance, BackSpeed);
}

void CarController::OutMovePoint(const sa::Vec3& goal, float speed, sa::TweenCallback handler) {
  driveIsLocal = false;
  getout = sa::Engine::Current()
               .Tweens()
               .Move(GetTransform(), goal, speed)
               .SetSpeedBased()
               .SetEase(sa::Ease::Linear)
               .OnComplete(std::move(handler));
  EmitSmoke();
}

void CarController::BoomCar() {
  isBoom = true;
  isGetout = true;
  sa::GameObject* road = Road();
  if (road) GetGameObject().SetParent(road, true);
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  sa::GameObject* rider = target.Get();
  Enemy* enemy = rider ? rider->GetComponent<Enemy>() : nullptr;
  if (!enemy) return;
  // A blast may find the car by more than one collider; its rider dies once.
  if (!enemy->isDie) enemy->Death();
  if (road) rider->SetParent(road, true);
}

void CarController::SetPoint() { targetPoint = GetTransform().LocalPosition(); }

sa::Vec3 CarController::PositionAfter(float seconds) const {
  const sa::Transform& self = GetTransform();
  if (const std::optional<sa::Vec3> then = getout.MoveValueAfter(seconds)) {
    if (!driveIsLocal) return *then;
    const sa::GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetTransform().TransformPoint(*then) : *then;
  }
  if (const std::optional<sa::Vec3> then = moving.MoveValueAfter(seconds)) return *then;
  return self.Position();
}

bool CarController::IsMoving() const { return getout.IsPlaying(); }
