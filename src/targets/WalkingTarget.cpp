#include "targets/WalkingTarget.h"

#include <algorithm>
#include <limits>

#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "targets/MonsterCarManager.h"

namespace {

bool StageFailed() {
  const StageManager* stages = StageManager::Existing();
  return stages && stages->currentStageFailed;
}

}  // namespace

void WalkingTarget::OnDisable() {
  StopWalking();
  TargetController::OnDisable();
}

void WalkingTarget::Setting() {
  if (isRide) {
    const StageManager* stages = StageManager::Existing();
    Stage* stage = stages ? stages->CurrentStage() : nullptr;
    MonsterCarManager* cars = stage ? stage->monsterCarManager.Get() : nullptr;
    car = cars ? cars->GetCarController() : nullptr;
    if (CarController* ride = car.Get()) ride->Setting(&GetTransform(), true);
  }
  Walk();
  TargetController::Setting();
}

void WalkingTarget::Walk() {
  // A group armed twice (some kill scripts do) must not start a second walk that fights the first.
  StopWalking();
  OnWalk();
  sa::Transform& transform = GetTransform();
  if (!isYoYo) {
    const sa::Vec3 goal[] = {targetPosition};
    sa::Ref<WalkingTarget> self(this);
    walk.Begin(transform, goal, speed, sa::PathType::Linear, MoverLoop::Once).OnComplete([self] {
      if (WalkingTarget* walker = self.Get()) walker->OnArrival();
    });
    return;
  }
  // Out to the spot and back to where it stood; each loop starts again from there, so the
  // arrival step never runs.
  const sa::Vec3 outAndBack[] = {targetPosition, transform.LocalPosition()};
  walk.Begin(transform, outAndBack, speed, sa::PathType::Linear, MoverLoop::Restart);
}

void WalkingTarget::StopWalking() {
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  walk.Clear();
}

void WalkingTarget::Death() {
  StopWalking();
  TargetController::Death();
}

void WalkingTarget::FireAction() {
  // It halts where it is and fires from there, its walk over for good.
  StopWalking();
  if (StageFailed()) return;
  curveX = DrawCurveX(sa::Engine::Current().GetRandom());
  if (sa::Animator* body = animator.Get()) body->SetTrigger(curveX >= 1 ? "LeftFire" : "RightFire");
}

void WalkingTarget::Fire() { LaunchShot(); }

float WalkingTarget::SecondsToFullGauge() const {
  const sa::Slider* bar = gauge.Get();
  const float rate = Utility::monsterAttackDeleySpeed * sa::Engine::Current().Tweens().TimeScale();
  if (!bar || !isFireEnable || rate <= 0) return std::numeric_limits<float>::max();
  return std::max(0.0f, 1.0f - bar->Value()) / rate;
}

sa::Vec3 WalkingTarget::PositionAfter(float seconds) const {
  const sa::Transform& transform = GetTransform();
  if (isDie || !walk.IsSet()) return transform.Position();
  const sa::Vec3 local =
      walk.LocalPositionAfter(std::min(seconds, SecondsToFullGauge()), transform.LocalPosition());
  const sa::Transform* parent = transform.Parent();
  return parent ? parent->TransformPoint(local) : local;
}
