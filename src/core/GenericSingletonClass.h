#pragma once
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

/// Base of the scene managers: one live instance reached through `Instance()`. A second
/// manager of the same type destroys its whole scene object when it initialises.
template <typename T>
class GenericSingletonClass : public sa::Component {
 public:
  /// The registered manager, or nullptr before its creation handler ran or after it was
  /// destroyed. Never searches, never creates.
  static T* Instance() { return _instance.Get(); }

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
