/*
 * Moves a bystander along a tweened walk and forecasts where that walk will take it. Move picks
 * the route by type and hands it to walk, which both starts the tween and keeps the copy of the
 * curve that PositionAfter reads. A respawning Direct walker is a chain of single walks, each
 * started by the arrival of the one before.
 */
#include "targets/MovePeopleController.h"

#include <cmath>

#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerController.h"
#include "camera/CameraTimeLineController.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"

namespace {

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

}  // namespace

void MovePeopleController::OnEnable() {
  People::OnEnable();
  if (isAuto) Move();
}

void MovePeopleController::OnDisable() {
  if (sa::Animator* body = animator.Get()) body->Rebind();
  StopMoving();
  People::OnDisable();
}

void MovePeopleController::StopMoving() {
  Tweens().KillTarget(GetTransform());
  walk.Clear();
}

void MovePeopleController::Move() {
  if (sa::Animator* body = animator.Get()) body->SetTrigger("Run");
  // The old walk must go first, or two tweens would drive the same transform.
  StopMoving();
  sa::Transform& transform = GetTransform();
  switch (type) {
    case RunType::Direct:
      WalkDirect();
      break;
    case RunType::YOYO: {
      // Out and back is one closed path that restarts, so a pass covers both ways: a goal 3 units
      // off at speed 1.5 gives a pass of 6 / 1.5 = 4 s.
      const sa::Vec3 outAndBack[] = {position, transform.LocalPosition()};
      walk.Begin(transform, outAndBack, speed, sa::PathType::Linear, MoverLoop::Restart);
      break;
    }
    case RunType::Path:
      walk.Begin(transform, path, speed, sa::PathType::CatmullRom, MoverLoop::Restart);
      break;
    case RunType::Path2:
      walk.Begin(transform, path, speed, sa::PathType::CatmullRom, MoverLoop::Yoyo);
      break;
  }
}

void MovePeopleController::WalkDirect() {
  const sa::Vec3 goal[] = {position};
  sa::Ref<MovePeopleController> self(this);
  walk.Begin(GetTransform(), goal, speed, sa::PathType::Linear, MoverLoop::Once).OnComplete([self] {
    if (MovePeopleController* walker = self.Get()) walker->OnArrival();
  });
}

void MovePeopleController::OnArrival() {
  if (!isRespawn) {
    if (sa::Animator* body = animator.Get()) body->SetTrigger("StopRun");
    return;
  }
  // The jump comes before the new walk because the walk's curve is built from the current local
  // position.
  GetTransform().SetLocalPosition(resapwnPosition);
  WalkDirect();
}

void MovePeopleController::Death() {
  StopMoving();
  // The failure holds the picture: the agent stops where it is (its footsteps too) and no
  // cut-scene carries the camera on.
  if (PlayerController* agent = PlayerController::Instance()) Tweens().KillTarget(agent->GetTransform());
  if (PlayerAnimatorController* hands = PlayerAnimatorController::Instance())
    Tweens().KillTarget(static_cast<const sa::Component*>(hands));
  if (CameraTimeLineController* cutscenes = CameraTimeLineController::Instance()) cutscenes->StopAll();
  People::Death();
}

sa::Vec3 MovePeopleController::PositionAfter(float seconds) const {
  const sa::Transform& transform = GetTransform();
  if (!walk.IsSet()) return transform.Position();
  sa::Vec3 local = walk.LocalPositionAfter(seconds, transform.LocalPosition());
  // The walk knows only its current leg and would hold at the goal, so the legs after a respawn
  // are worked out here.
  if (type == RunType::Direct && isRespawn && walk.IsMoving() && speed > 0) {
    // Past this leg it walks from the respawn point to its goal, over and over.
    const float ahead = std::max(0.0f, seconds) * Tweens().TimeScale();
    const float left = walk.SecondsLeft();
    const float leg = glm::length(position - resapwnPosition) / speed;
    if (ahead > left) {
      // With 2 s left, a 4 s leg and 7 s ahead, 5 s remain after arrival; 5 mod 4 = 1, a quarter
      // of the way from the respawn point. A leg of zero length stays at the goal.
      local = leg > 0 ? glm::mix(resapwnPosition, position, std::fmod(ahead - left, leg) / leg) : position;
    }
  }
  const sa::Transform* parent = transform.Parent();
  return parent ? parent->TransformPoint(local) : local;
}
