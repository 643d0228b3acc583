#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Object.h"

namespace sa {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

/// Behaviour attached to a game object. The world calls the handlers below at the moments the
/// lifecycle in World.h describes; handlers run on the frame loop, one at a time.
/// A component is owned by its object and destroyed with it.
class Component : public Object {
 public:
  ~Component() override = default;

  /// The object this component is attached to.
  GameObject& GetGameObject() const { return *owner; }
  /// Shorthand for the object's transform.
  Transform& GetTransform() const;
  /// The world the object lives in.
  World& GetWorld() const;
  /// The path of its object ("/Stage/Car"), or "(no object)" before it is added to one; for
  /// messages that say where a component is.
  std::string ObjectPath() const;

  /// The component's own switch; handlers run only while it and its object are active.
  bool IsEnabled() const { return enabled; }
  /// Turns the component on or off, calling `OnEnable`/`OnDisable` as the state changes.
  void SetEnabled(bool enabled);
  /// True between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return live; }
  /// True once `Start` has run.
  bool HasStarted() const { return started; }
  /// True once destruction was requested (it happens at the end of the frame).
  bool IsPendingDestroy() const { return destroyRequested; }

  // Handlers, called by the engine. Each has an empty default.

  /// Once, the first time the object is active in the hierarchy (even when disabled).
  virtual void Awake() {}
  /// Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  /// Once, before the component's first `Update`.
  virtual void Start() {}
  /// Every frame while active and enabled.
  virtual void Update() {}
  /// Every fixed step while active and enabled.
  virtual void FixedUpdate() {}
  /// Every frame after routines, tweens and animators.
  virtual void LateUpdate() {}
  /// Each time the component stops being active and enabled (also before destruction).
  virtual void OnDisable() {}
  /// Once, when destroyed, if `Awake` ran.
  virtual void OnDestroy() {}
  /// When the application quits, to every active and enabled component.
  virtual void OnApplicationQuit() {}
  /// When a trigger collider of this object or of `other` first overlaps the other.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  /// When a solid collider of this object first touches another.
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

  /// Routines this component owns that are still running (kept by the routine scheduler).
  std::uint32_t runningRoutines = 0;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner = nullptr;
  std::int32_t liveIndex = -1;
  std::uint64_t typedListBits = 0;    ///< the world's typed lists this component's type belongs to
  std::uint8_t typedListsTested = 0;  ///< how many of them it was tested against
  bool enabled = true;
  bool awoken = false;
  bool live = false;
  bool started = false;
  bool destroyRequested = false;
};

}  // namespace sa
