#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace sa {

class World;

/// A node of the scene: a name, a tag, a layer, an active flag, a transform, ordered children
/// and components. Owns its children and components; created and destroyed through `World`.
class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  /// The designer's tag ("Wall", "Target", …); empty when untagged.
  const std::string& Tag() const { return tag; }
  void SetTag(std::string newTag) { tag = std::move(newTag); }
  bool CompareTag(std::string_view other) const { return tag == other; }
  /// Layer index in [0, 32); names are kept by the world's `LayerRegistry`.
  int Layer() const { return layer; }
  void SetLayer(int newLayer);

  /// The object's own active flag.
  bool ActiveSelf() const { return activeSelf; }
  /// True when this object and every ancestor are active and none is being destroyed.
  bool IsActiveInHierarchy() const;
  /// Sets the own flag; components in the subtree are enabled or disabled as the hierarchy's
  /// state changes, in pre-order (an object's components in order, then its children).
  void SetActive(bool active);

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  /// The parent, or nullptr for a root object.
  GameObject* Parent() const { return parent; }
  /// Moves under `newParent` (nullptr: to the roots), keeping the world pose when `keepWorldPose`.
  void SetParent(GameObject* newParent, bool keepWorldPose = true);
  std::size_t ChildCount() const { return children.size(); }
  /// Child `index` in order; index must be below `ChildCount()`.
  GameObject& Child(std::size_t index) const;
  /// Position among the parent's children (or among the roots).
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  /// Descendant by name or slash-separated path of names ("Group1/Target2"), including
  /// inactive ones; nullptr when absent.
  GameObject* FindChild(std::string_view path) const;
  /// True when `other` is this object or one of its ancestors.
  bool IsChildOf(const GameObject& other) const;
  /// The slash-separated path from the root ("/Stage/Group1/Target2"), for messages.
  std::string Path() const;

  /// Creates a component of type `T` with `args`; `Awake` and `OnEnable` run at once when the
  /// object is active. The returned reference lives as long as the component.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  /// Adopts an already created component (used by content instantiation).
  Component& AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    Attach(std::move(component));
    return added;
  }
  /// First component of type `T` (or derived), or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsPendingDestroy()) return found;
    }
    return nullptr;
  }
  /// First `T` on this object or a descendant (pre-order); inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  /// Appends every `T` on this object and its descendants (pre-order) to `out`.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsPendingDestroy())
        out.push_back(found);
    }
    for (const auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  /// First `T` on this object or an ancestor, or nullptr.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parent) {
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  /// The components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  World& GetWorld() const { return world; }
  /// True once destruction was requested (it happens at the end of the frame).
  bool IsPendingDestroy() const { return destroyRequested; }

  /// Scene the root of this object was loaded into ("" for objects made in code).
  const std::string& SceneName() const;
  /// Keeps this root object alive when its scene is unloaded.
  void SetDontDestroyOnLoad(bool keep) { dontDestroyOnLoad = keep; }
  bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad; }
  void SetSceneName(std::string scene) { sceneName = std::move(scene); }

 private:
  friend class World;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component);

  World& world;
  std::string name;
  std::string tag;
  std::string sceneName;
  int layer = 0;
  bool activeSelf = true;
  bool destroyRequested = false;
  bool beingDestroyed = false;
  bool dontDestroyOnLoad = false;
  Transform transform{*this};
  GameObject* parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Component>> components;
};

}  // namespace sa
