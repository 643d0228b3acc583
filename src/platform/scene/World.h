#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/HandleTable.h"
#include "platform/scene/LayerRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/WorldServices.h"

namespace sa {

/// Told about lifecycle moments that other engine modules must react to (routines stop with
/// their owner, physics drops a destroyed collider's body, …).
class WorldListener {
 public:
  virtual ~WorldListener() = default;
  /// `component` just left the active-and-enabled state (after its `OnDisable`).
  virtual void OnComponentDisabled(Component& component) { (void)component; }
  /// `component` is about to be freed (after its `OnDestroy`); references to it still resolve.
  virtual void OnComponentDestroyed(Component& component) { (void)component; }
};

/// The live (active and enabled) components of one type `T` and its subtypes, kept by the world
/// as they go live and stop being so: in the order they went live, which is the order of
/// `World::LiveComponents`. Entries of components that stopped since the end of the last frame
/// are nullptr. A pass over it should read `Size()` once and index afresh each step: a handler
/// may enable components, which are appended (and left for the next pass), or disable some,
/// whose entries turn nullptr. The view stays valid as long as the world.
template <typename T>
class LiveList {
 public:
  std::size_t Size() const { return entries->size(); }
  /// The entry at `index`: a live `T`, or nullptr where one stopped being live.
  T* operator[](std::size_t index) const { return static_cast<T*>((*entries)[index]); }

 private:
  friend class World;
  explicit LiveList(const std::vector<Component*>& entries) : entries(&entries) {}
  const std::vector<Component*>* entries;
};

/// Owns every game object and runs the component lifecycle.
///
/// Lifecycle (the one order every module relies on):
/// - A component's `Awake` runs once, the first time its object is active in the hierarchy —
///   at `AddComponent` on an active object, or when the object is first activated — even when
///   the component itself is disabled. `OnEnable` follows at once when it is enabled.
/// - Activation and deactivation walk the subtree in pre-order: an object's components in the
///   order they were added, then its children in order. For each component in turn: `Awake`
///   when due, then `OnEnable`; or `OnDisable`. A handler may change the hierarchy; the walk
///   re-reads the state before every component, so every `OnEnable` is matched by exactly one
///   `OnDisable` whatever the handlers do.
/// - `Start` runs once before a component's first `Update`, in the Start phase of the frame;
///   a component enabled during the frame's `Update` starts on the next frame.
/// - `Destroy` is deferred to the end of the frame. Then, for the destroyed subtree:
///   `OnDisable` for components still enabled (pre-order), then `OnDestroy` for every component
///   whose `Awake` ran (children before parents, components in order). References to the
///   objects test false afterwards. Destruction requested during that phase runs in it too.
/// - Objects and components created during a traversal (an update pass, a walk) are not
///   visited by it; nothing queued is dropped.
class World {
 public:
  World();
  /// Destroys every object, running `OnDisable` and `OnDestroy` as for `Destroy`.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Creates an active object under `parent` (nullptr: a root), with an identity local pose.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Requests destruction of `object` and its subtree at the end of the frame.
  void Destroy(GameObject& object);
  /// Requests destruction of one component at the end of the frame.
  void Destroy(Component& component);
  /// Destroys every object now (as `Destroy` then `FlushDestroyed`), for shutdown.
  void DestroyAll();

  /// First active object with this name, or this slash path from a root ("Stage/Group1");
  /// nullptr when none.
  GameObject* Find(std::string_view nameOrPath) const;
  /// First active object with `tag`, or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  /// Appends every active object with `tag` to `out`, in hierarchy order.
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// First component of type `T` on any object (active ones only unless asked).
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots) {
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  std::size_t RootCount() const { return roots.size(); }
  GameObject& Root(std::size_t index) const { return *roots[index]; }
  /// Destroys (deferred) every root object of `scene` that is not kept across loads.
  void UnloadScene(std::string_view scene);

  LayerRegistry& Layers() { return layers; }
  const LayerRegistry& Layers() const { return layers; }
  HandleTable& Handles() { return handles; }
  /// The systems serving this world, found by type (`Services().Find<PhysicsWorld>()`).
  WorldServices& Services() { return services; }
  const WorldServices& Services() const { return services; }
  void AddListener(WorldListener& listener) { listeners.push_back(&listener); }
  void RemoveListener(WorldListener& listener);

  // Frame phases, called by the frame loop in this order within a frame.

  /// `FixedUpdate` of every started, active and enabled component.
  void RunFixedUpdates();
  /// `Start` of every component that became active and enabled and has not started.
  void RunStarts();
  /// `Update` of every started, active and enabled component.
  void RunUpdates();
  /// `LateUpdate` of every started, active and enabled component.
  void RunLateUpdates();
  /// Carries out the destruction requested during the frame.
  void FlushDestroyed();
  /// `OnApplicationQuit` of every active and enabled component.
  void RunApplicationQuit();

  /// Active and enabled components in the order they became so (holes are nullptr); for
  /// engine modules that dispatch to components.
  const std::vector<Component*>& LiveComponents() const { return live; }
  /// The live components of type `T` (or derived), kept up to date from now on, so that a
  /// module serving one kind of component reaches them without scanning every live one. The
  /// first call for a type finds those already live; each component is tested against a type
  /// once in its life. At most `MaxTypedLists` types per world.
  template <typename T>
  LiveList<T> LiveOfType() {
    return LiveList<T>(
        TypedList(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
  }
  static constexpr std::size_t MaxTypedLists = 64;

 private:
  friend class GameObject;
  friend class Component;

  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
  void SyncSubtree(GameObject& top);
  void SyncComponent(Component& component);
  void MakeLive(Component& component);
  void MakeNotLive(Component& component);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CallOnDestroy(GameObject& object);
  void Unregister(GameObject& object);
  void CompactLive();
  struct TypedEntries;
  const std::vector<Component*>& TypedList(std::type_index type, bool (*matches)(const Component&));
  void JoinTypedLists(Component& component);
  void LeaveTypedLists(Component& component);
  template <typename Handler>
  void ForEachLive(Handler&& handler);
  /// First active object (pre-order) for which `match` holds, or nullptr.
  template <typename Match>
  GameObject* FirstActive(Match&& match) const;

  HandleTable handles;
  LayerRegistry layers;
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<Component*> live;
  std::size_t liveHoles = 0;
  std::vector<Ref<Component>> startQueue;
  std::vector<Ref<GameObject>> objectDestroyQueue;
  std::vector<Ref<Component>> componentDestroyQueue;
  std::vector<WorldListener*> listeners;
  WorldServices services;
  std::vector<std::unique_ptr<TypedEntries>> typedLists;
  // One snapshot buffer per nesting level of `SyncSubtree` (a handler may switch objects from
  // inside it), kept so that switching an object on or off does not allocate once warm. A deque
  // keeps outer levels' buffers in place while deeper ones are added.
  std::deque<std::vector<Ref<GameObject>>> syncSnapshots;
  std::size_t syncDepth = 0;
};

}  // namespace sa
