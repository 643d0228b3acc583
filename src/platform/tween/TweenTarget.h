#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace sa {

/// What a tween animates, for kill-by-target and for its safety: `key` identifies it (any
/// pointer-sized id), `guard` is the scene object whose life and activity the tween follows.
/// A guarded tween is killed without being applied once the guard is destroyed, and holds while
/// the guard's game object is inactive in the hierarchy.
struct TweenTarget {
  /// Identity used by `KillTarget` and `IsTweening`; nullptr for an anonymous tween.
  const void* key = nullptr;
  /// The object the tween's values live on; null for an unguarded tween.
  Ref<Object> guard;
  /// True when `guard` is a component (its game object decides activity).
  bool guardIsComponent = false;

  /// An unguarded tween known by `key` (the caller keeps the values alive while it runs).
  static TweenTarget Key(const void* key) { return {key, nullptr, false}; }
  /// A tween on a value of `object`, known by the object.
  static TweenTarget Of(GameObject& object) { return {&object, Ref<Object>(&object), false}; }
  /// A tween on a value of `component`, known by the component.
  static TweenTarget Of(Component& component) { return {&component, Ref<Object>(&component), true}; }
  /// A tween on `transform`, known by the transform and guarded by its game object.
  static TweenTarget Of(Transform& transform) { return {&transform, Ref<Object>(&transform.Owner()), false}; }
  /// A tween known by `key` (a field, a sub-object) whose values live on `guard`.
  static TweenTarget Keyed(const void* key, Component& guard) { return {key, Ref<Object>(&guard), true}; }
  /// A tween known by `key` whose values live on `guard`.
  static TweenTarget Keyed(const void* key, GameObject& guard) { return {key, Ref<Object>(&guard), false}; }
};

}  // namespace sa
