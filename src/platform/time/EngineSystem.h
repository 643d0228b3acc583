#pragma once

namespace sa {

class Time;

/// A module ticked by the frame loop at its phases. Every hook has an empty default; a system
/// overrides those it needs. It sits beside the clocks, below every module that implements it,
/// so the physics world, the tween engine or the interface can be systems without knowing the
/// engine that ticks them. Frame order:
/// clocks → (per owed fixed step: `FixedUpdate` of components, `OnFixedStep` of systems —
/// fixed tweens, then physics step and contact delivery) → `OnInput` → component `Start` →
/// component `Update` → `OnAfterUpdate` (routines, then tweens) → `OnAnimate` (animators) →
/// component `LateUpdate` → `OnCameras` (camera brain) → `OnRender` → deferred destruction.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Once per fixed step, after components' `FixedUpdate`.
  virtual void OnFixedStep(const Time& time) { (void)time; }
  /// Once per frame, before `Start` and `Update`: deliver input events.
  virtual void OnInput(const Time& time) { (void)time; }
  /// Once per frame, after components' `Update` (routines, tweens).
  virtual void OnAfterUpdate(const Time& time) { (void)time; }
  /// Once per frame, after routines and tweens (animators and their state behaviours).
  virtual void OnAnimate(const Time& time) { (void)time; }
  /// Once per frame, after `LateUpdate` (the virtual-camera brain).
  virtual void OnCameras(const Time& time) { (void)time; }
  /// Once per frame, last before deferred destruction.
  virtual void OnRender(const Time& time) { (void)time; }
};

}  // namespace sa
