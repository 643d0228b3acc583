/*
 * Steps that stage scripts chain together: moving and turning the agent, driving, waiting,
 * steering cameras, arming groups and counting deaths. A step that takes time hands its work to a
 * controller, the tween engine or the camera manager, with `next` as its completion callback, so
 * whatever must follow it belongs in `next` and not on the line after the call. Nothing is stored
 * here; the managers are looked up on each call.
 */
#include "stages/StageSteps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "camera/VirtualCameraManager.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/vcam/CameraBody.h"
#include "stages/ScriptMessages.h"

namespace StageSteps {
namespace {

sa::Transform& Agent() { return PlayerController::Require().GetTransform(); }

// Turns an empty `next` into a null handler, so the movement steps can pass theirs on untested.
PlayerAnimatorController::Handler Handler(Next next) { return next ? std::move(next) : nullptr; }

// The callback is attached only for a non-empty `next`, because the wrapping lambda would
// otherwise call an empty one when the tween ends.
sa::TweenHandle WithNext(sa::TweenHandle tween, Next next) {
  if (next) tween.OnComplete([next = std::move(next)] { next(); });
  return tween;
}

}  // namespace

void Run(const sa::Vec3& point, float seconds, Next next) {
  PlayerAnimatorController::Require().MovePlayer(point, Handler(std::move(next)), seconds);
}

void RunThrough(std::initializer_list<sa::Vec3> points, float seconds, Next next) {
  // The span passed below views this local copy, so the points can be read through it only until
  // this function returns.
  const std::vector<sa::Vec3> path(points);
  PlayerAnimatorController::Require().MovePlayer(std::span<const sa::Vec3>(path), Handler(std::move(next)),
                                                 seconds);
}

// The end point is fixed at the call, so a later turn does not bend the run: from (2, 0, 5) with
// forward (0, 0, 1), a distance of 4 gives (2, 0, 9).
void RunAhead(float distance, float seconds, Next next) {
  const sa::Transform& agent = Agent();
  Run(agent.Position() + agent.Forward() * distance, seconds, std::move(next));
}

void RunAheadAtSpeed(float distance, float speed, Next next) {
  const sa::Transform& agent = Agent();
  PlayerAnimatorController::Require().MovePlayerToSpeedBased(agent.Position() + agent.Forward() * distance,
                                                             Handler(std::move(next)), speed);
}

void JumpTo(const sa::Vec3& point, Next next) {
  PlayerAnimatorController::Require().Jump(point, Handler(std::move(next)));
}

void Jump(float seconds, bool withCutScene, Next next) {
  PlayerAnimatorController::Require().PlayerWindowJump(Handler(std::move(next)), withCutScene, seconds);
}

// `yaw` is the final heading, where `TurnBy` adds to the present one: from 90 degrees,
// `TurnTo(30)` ends at 30 and `TurnBy(30)` at 120.
sa::TweenHandle TurnTo(float yaw, Next next) {
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  return WithNext(
      tweens.Rotate(Agent(), {0, yaw, 0}, TurnSeconds, sa::RotateMode::Fast).SetEase(sa::Ease::Linear),
      std::move(next));
}

sa::TweenHandle TurnToDefaultEase(float yaw, Next next) {
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  return WithNext(tweens.Rotate(Agent(), {0, yaw, 0}, TurnSeconds, sa::RotateMode::Fast), std::move(next));
}

sa::TweenHandle TurnBy(float degrees, Next next, float seconds) {
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  return WithNext(tweens.Rotate(Agent(), {0, degrees, 0}, seconds, sa::RotateMode::LocalAxisAdd)
                      .SetEase(sa::Ease::Linear),
                  std::move(next));
}

// Takes effect at once and relative to the agent's parent; it does not cancel a turn tween still
// running.
void Face(float yaw) { Agent().SetLocalEulerAngles({0, yaw, 0}); }

void DriveX(float x, float speed, Next next) {
  PlayerCarController::Require().Move(x, speed, Handler(std::move(next)));
}

void Drive(const sa::Vec3& point, float speed, Next next) {
  PlayerCarController::Require().Move(point, speed, Handler(std::move(next)));
}

// False when there is no stage manager or current stage, so it can be asked before a stage exists.
bool CarStage() {
  const StageManager* stages = StageManager::Existing();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  return stage && stage->isCarStage;
}

// `then` is called without a test, so it must not be empty. No handle comes back, so a script
// cannot cancel one wait by itself.
void Wait(float seconds, Next then) {
  sa::Engine::Current().Tweens().CreateSequence().AppendInterval(seconds).AppendCallback(
      [then = std::move(then)] { then(); });
}

void Fov(VirtualCameraType camera, float value, float seconds, Next next) {
  VirtualCameraManager& cameras = VirtualCameraManager::Require();
  if (next) {
    cameras.SmoothFieldOfView(camera, value, seconds, [next = std::move(next)] { next(); });
  } else {
    cameras.SmoothFieldOfView(camera, value, seconds);
  }
}

void CameraOn(VirtualCameraType camera, sa::GameObject* target) {
  VirtualCameraManager& cameras = VirtualCameraManager::Require();
  cameras.SetTarget(camera, target);
  cameras.SetLookAt(camera, target);
}

void CameraOnAgent(VirtualCameraType camera) {
  CameraOn(camera, &PlayerController::Require().GetGameObject());
}

void BodyDamping(VirtualCameraType camera, float seconds) {
  // Height keeps its own damping: a hand-over only eases the sideways and forward catch-up and the heading.
  sa::FollowBody* body = VirtualCameraManager::Require().GetBody(camera);
  if (!body) return;
  body->positionDamping.x = seconds;
  body->positionDamping.z = seconds;
  body->yawDamping = seconds;
}

void Arm(sa::Component& script, const sa::Ref<sa::GameObject>& group) {
  if (sa::GameObject* holder = group.Get()) {
    TargetManager::Require().OnTarget(*holder);
    return;
  }
  // The error finds the field's name by comparing addresses, so `group` must be the script's own
  // member; a copy would be logged only as "a field".
  ScriptMessages::FieldError(script, &group, "the group to arm is not set");
}

int GroupSize(const sa::Ref<sa::GameObject>& group) {
  const sa::GameObject* holder = group.Get();
  // An unset group counts as 0, a size that any death count has already reached.
  if (!holder) return 0;
  const int now = static_cast<int>(holder->ChildCount());
  // Riders leave their group for their car as it is armed, and dead ones stay on the road: an
  // armed group is as large as it was when armed, or "all of it dead" would come a death early
  // or never.
  const TargetManager* targets = TargetManager::Instance();
  // With five armed and two gone to their cars, three children remain but the result is still 5.
  return targets ? std::max(now, targets->ArmedSize(*holder)) : now;
}

// One count for all groups: if three died in an earlier group and it was not reset, the first
// death in a group of four already reads 4, as if all were dead.
int Deaths() { return TargetManager::Require().GetDieCount(); }

void ResetDeaths() { TargetManager::Require().ResetDieCount(); }

}  // namespace StageSteps
