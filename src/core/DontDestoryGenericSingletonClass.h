#pragma once
#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

/// Base of the managers that survive scene loads. `Instance()` never returns nullptr: it finds
/// a live manager in the loaded scenes or creates one on a new object named `T::TypeName`.
///
/// Reaching a manager, the rule: `Instance()` finds or creates, so call it only on paths that
/// may bring the manager into being (play, a stage's set-up). Paths that run while the world is
/// being torn down (destroy and disable handlers, shutdown) call `Existing()`, which never
/// creates, and handle the empty case: creating a manager there would build a scene object
/// inside the teardown that is destroying it. A question that only reads the manager (the stage
/// in play, a number) asks `Existing()` too and answers "none" without one, so looking never
/// brings a manager into being either.
template <typename T>
class DontDestoryGenericSingletonClass : public sa::Component {
 public:
  /// The registered manager, or nullptr. Never searches, never creates.
  static T* Existing() { return _instance.Get(); }

  /// The registered manager; found or created when none is registered.
  static T* Instance() {
    if (!_instance.IsValid()) {
      sa::World& world = sa::Engine::Current().GetWorld();
      if (T* found = world.FindObjectOfType<T>()) {
        _instance = found;
      } else {
        sa::GameObject& object = world.CreateObject(T::TypeName);
        _instance = &object.AddComponent<T>();
      }
    }
    return _instance.Get();
  }

  /// Registers this manager and keeps its object across scene loads, or destroys this scene
  /// object when another manager is already registered. Returns whether this one is it.
  virtual bool SingletonInitialize() {
    if (_instance.IsValid() && _instance.Get() != this) {
      GetWorld().Destroy(GetGameObject());
      return false;
    }
    _instance = static_cast<T*>(this);
    sa::GameObject* root = &GetGameObject();
    while (root->Parent()) root = root->Parent();
    root->SetDontDestroyOnLoad(true);
    return true;
  }

  void OnDestroy() override {
    if (_instance.Get() == this) _instance = nullptr;
  }

 protected:
  static inline sa::Ref<T> _instance;
};
