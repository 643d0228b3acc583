#pragma once
#include "platform/base/Assert.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

/// Base of the scene managers: one live instance reached through `Instance()`. A second
/// manager of the same type destroys its whole scene object when it initialises.
///
/// Reaching a manager, the rule:
/// - `Instance()` may be empty: before the manager's creation handler ran, after it was
///   destroyed, on a scene that has none, and during teardown. Call it where "no manager" is a
///   case the caller handles, and handle it.
/// - `Require()` is for callers that cannot do their job without the manager: a missing one is
///   a wiring fault, so it stops the game with the manager's type name, in every build.
template <typename T>
class GenericSingletonClass : public sa::Component {
 public:
  /// The registered manager, or nullptr before its creation handler ran or after it was
  /// destroyed. Never searches, never creates.
  static T* Instance() { return _instance.Get(); }

  /// The registered manager; stops the game naming `T` when there is none.
  static T& Require() {
    T* instance = _instance.Get();
    if (!instance)
      sa::detail::AssertFailed(__FILE__, __LINE__, T::TypeName, "required manager is not registered");
    return *instance;
  }

  /// Registers this manager, or destroys this scene object when one is already registered.
  /// Returns whether this one is the manager.
  virtual bool SingletonInitialize() {
    if (_instance.IsValid()) {
      GetWorld().Destroy(GetGameObject());
      return false;
    }
    _instance = static_cast<T*>(this);
    return true;
  }

  void OnDestroy() override {
    // The reference would otherwise outlive the world whose handle table it points into.
    if (_instance.Get() == this) _instance = nullptr;
  }

 protected:
  static inline sa::Ref<T> _instance;
};
