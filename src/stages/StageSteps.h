#pragma once
#include <functional>
#include <initializer_list>
#include <utility>

#include "camera/VirtualCameraType.h"
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"

/// The steps the stage scripts are written in. Each one starts a motion, a turn or a delay of the
/// agent, its car or a camera and calls `next` when it completes. None of them is kept by the
/// caller: a retry or the next stage ends them through the global kill of tweens.
namespace StageSteps {

/// What to run when a step completes; empty means nothing.
using Next = std::function<void()>;

/// A continuation of `script`: runs `step` (a member function or a callable taking `T&`) when
/// the step completes, or nothing when the script no longer exists by then.
template <typename T, typename Step>
Next Continue(T& script, Step step) {
  return [self = sa::Ref<T>(&script), step = std::move(step)] {
    if (T* live = self.Get()) std::invoke(step, *live);
  };
}

/// Seconds every scripted turn of the agent lasts unless a script says otherwise.
inline constexpr float TurnSeconds = 0.3f;

/// The agent runs to the world point, arriving after `seconds`.
void Run(const sa::Vec3& point, float seconds, Next next = {});
/// The agent runs through the world points in order, `seconds` in all.
void RunThrough(std::initializer_list<sa::Vec3> points, float seconds, Next next = {});
/// The agent runs towards the point `distance` ahead of where it stands and faces now.
void RunAhead(float distance, float seconds, Next next = {});
/// The same at `speed` units per second.
void RunAheadAtSpeed(float distance, float speed, Next next = {});
/// The agent jumps to the world point.
void JumpTo(const sa::Vec3& point, Next next = {});
/// The window-jump leap forward; with `withCutScene` the window camera cut-scene plays too.
void Jump(float seconds, bool withCutScene, Next next = {});

/// The agent turns to world Euler angles (0, yaw, 0) by the shortest way, linear.
sa::TweenHandle TurnTo(float yaw, Next next = {});
/// The same with the tween engine's default ease.
sa::TweenHandle TurnToDefaultEase(float yaw, Next next = {});
/// The agent turns by `degrees` about its own vertical axis, linear.
sa::TweenHandle TurnBy(float degrees, Next next = {}, float seconds = TurnSeconds);
/// Sets the agent's local Euler angles to (0, yaw, 0) at once.
void Face(float yaw);

/// The player's car drives along world X to `x` at `speed` units per second.
void DriveX(float x, float speed, Next next = {});
/// The player's car drives to the world point at `speed` units per second.
void Drive(const sa::Vec3& point, float speed, Next next = {});
/// Whether the current stage is played from the player's car.
bool CarStage();

/// Runs `then` after `seconds` of scaled game time, through a fresh one-interval sequence.
void Wait(float seconds, Next then);
/// Eases a camera's field of view to `value` over `seconds`.
void Fov(VirtualCameraType camera, float value, float seconds, Next next = {});
/// Camera `camera` follows and looks at `target`; nullptr clears both, so the camera holds its place.
void CameraOn(VirtualCameraType camera, sa::GameObject* target);
/// Camera `camera` follows and looks at the agent.
void CameraOnAgent(VirtualCameraType camera);
/// Sets the damping of camera `camera`'s follow body on X, on yaw and on Z to `seconds` (0 is rigid).
void BodyDamping(VirtualCameraType camera, float seconds);

/// Arms every target of `group`, a group field of `script` (an empty group arms nothing; an unset
/// one is a content fault, logged with the stage, the script and the field).
void Arm(sa::Component& script, const sa::Ref<sa::GameObject>& group);
/// Counts the direct children of the group now, or as many as it had when it was armed in this
/// attempt if that was more (0 for a missing group).
int GroupSize(const sa::Ref<sa::GameObject>& group);
/// Deaths counted since the last reset.
int Deaths();
/// Starts the next phase's count from 0.
void ResetDeaths();

}  // namespace StageSteps
