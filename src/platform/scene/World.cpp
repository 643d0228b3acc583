#include "platform/scene/World.h"

#include <algorithm>

#include "platform/base/Assert.h"

namespace sa {
namespace {

void CollectPreOrder(GameObject& top, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&top);
  for (std::size_t i = 0; i < top.ChildCount(); ++i) CollectPreOrder(top.Child(i), out);
}

}  // namespace

/// One typed list: its entries in live order, beside the live index each had when it was
/// added (kept sorted, so a leaving component is found by a binary search).
struct World::TypedEntries {
  std::type_index type;
  bool (*matches)(const Component&);
  std::vector<Component*> entries;
  std::vector<std::int32_t> liveIndices;
};

World::World() = default;

World::~World() { DestroyAll(); }

void World::DestroyAll() {
  // Takes every root at once: destroying them one by one would search the root list each time.
  // OnDestroy handlers may create objects; keep going until nothing is left.
  while (!roots.empty()) {
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.swap(roots);
    for (auto& root : doomed) {
      root->destroyRequested = true;
      root->beingDestroyed = true;
    }
    // Each stage finishes for all the doomed roots before the next begins, so an OnDestroy handler
    // can still resolve references into another root's subtree; handles go away only in
    // Unregister.
    for (auto& root : doomed) SyncSubtree(*root);
    for (auto& root : doomed) CallOnDestroy(*root);
    for (auto& root : doomed) Unregister(*root);
    // Frees the objects before the flush. Their handles are already removed, so queued references
    // to them resolve to null and are skipped.
    doomed.clear();
    FlushDestroyed();
  }
  FlushDestroyed();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  SA_ASSERT(!parent || &parent->world == this,
            "scene: " + name + ": parent must live in this world (" + parent->Path() + ")");
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject& created = *object;
  handles.Insert(created);
  created.parent = parent;
  (parent ? parent->children : roots).push_back(std::move(object));
  return created;
}

// The flag keeps a second request from queueing the object again. The queue holds a Ref, which
// tests null if a parent's destruction takes the object first.
void World::Destroy(GameObject& object) {
  if (object.destroyRequested) return;
  object.destroyRequested = true;
  objectDestroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyRequested) return;
  component.destroyRequested = true;
  componentDestroyQueue.emplace_back(&component);
}

namespace {

// Pre-order over active objects, skipping inactive subtrees, without a stack of our own so
// lookups never allocate.
template <typename Match>
GameObject* FirstActiveIn(GameObject& at, Match& match) {
  if (!at.ActiveSelf() || at.IsPendingDestroy()) return nullptr;
  if (match(at)) return &at;
  for (std::size_t i = 0; i < at.ChildCount(); ++i) {
    if (GameObject* found = FirstActiveIn(at.Child(i), match)) return found;
  }
  return nullptr;
}

}  // namespace

template <typename Match>
GameObject* World::FirstActive(Match&& match) const {
  for (const auto& root : roots) {
    if (GameObject* found = FirstActiveIn(*root, match)) return found;
  }
  return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  // "/Stage/Group1" becomes root "Stage" plus child path "Group1". "/Stage" has no slash left
  // after this, so it is matched as a plain name at any depth.
  if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
  const std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& root : roots) {
      if (root->Name() != rootName || root->destroyRequested) continue;
      GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
      // Several roots may share the name, so a missing or inactive match moves on to the next
      // root.
      if (found && found->IsActiveInHierarchy()) return found;
    }
    return nullptr;
  }
  return FirstActive([&](const GameObject& at) { return at.Name() == nameOrPath; });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return FirstActive([&](const GameObject& at) { return at.CompareTag(tag); });
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  // The matcher returns false even on a hit, which keeps the search going through every active
  // object; `out` is appended to, not cleared.
  FirstActive([&](GameObject& at) {
    if (at.CompareTag(tag)) out.push_back(&at);
    return false;
  });
}

void World::UnloadScene(std::string_view scene) {
  // Destroy only queues, so the root list does not change under this loop.
  for (const auto& root : roots) {
    if (root->sceneName == scene && !root->dontDestroyOnLoad) Destroy(*root);
  }
}

void World::RemoveListener(WorldListener& listener) { std::erase(listeners, &listener); }

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
  return object.parent ? object.parent->children : roots;
}

void World::SyncSubtree(GameObject& top) {
  // A snapshot of references: handlers may re-parent, create or destroy while we walk.
  if (syncSnapshots.size() == syncDepth) syncSnapshots.emplace_back();
  std::vector<Ref<GameObject>>& order = syncSnapshots[syncDepth];
  order.clear();
  CollectPreOrder(top, order);
  ++syncDepth;
  for (std::size_t at = 0; at < order.size(); ++at) {
    GameObject* object = order[at].Get();
    if (!object) continue;
    for (std::size_t i = 0; i < object->components.size(); ++i) SyncComponent(*object->components[i]);
  }
  --syncDepth;
  order.clear();
}

void World::SyncComponent(Component& component) {
  GameObject& object = *component.owner;
  if (!component.awoken && object.IsActiveInHierarchy()) {
    // Set before the call, so a sync triggered from inside Awake does not run it a second time.
    component.awoken = true;
    component.Awake();
  }
  // Re-read after Awake: it may have switched the object or the component off.
  const bool wanted = component.enabled && object.IsActiveInHierarchy() && component.awoken;
  if (wanted && !component.live)
    MakeLive(component);
  else if (!wanted && component.live)
    MakeNotLive(component);
}

const std::vector<Component*>& World::TypedList(std::type_index type, bool (*matches)(const Component&)) {
  for (const auto& list : typedLists) {
    if (list->type == type) return list->entries;
  }
  SA_ASSERT(typedLists.size() < MaxTypedLists, "world: too many typed component lists");
  typedLists.push_back(std::make_unique<TypedEntries>(TypedEntries{type, matches, {}, {}}));
  // Those live already join in their live order; the rest are tested when they go live.
  const std::size_t bit = typedLists.size() - 1;
  TypedEntries& list = *typedLists.back();
  for (Component* component : live) {
    if (!component) continue;
    if (matches(*component)) {
      component->typedListBits |= std::uint64_t{1} << bit;
      list.entries.push_back(component);
      list.liveIndices.push_back(component->liveIndex);
    }
    component->typedListsTested = static_cast<std::uint8_t>(bit + 1);
  }
  return list.entries;
}

void World::JoinTypedLists(Component& component) {
  // The dynamic type never changes, so each list's test runs once per component.
  for (std::size_t i = component.typedListsTested; i < typedLists.size(); ++i) {
    if (typedLists[i]->matches(component)) component.typedListBits |= std::uint64_t{1} << i;
  }
  component.typedListsTested = static_cast<std::uint8_t>(typedLists.size());
  for (std::uint64_t bits = component.typedListBits; bits != 0; bits &= bits - 1) {
    TypedEntries& list = *typedLists[static_cast<std::size_t>(__builtin_ctzll(bits))];
    list.entries.push_back(&component);
    list.liveIndices.push_back(component.liveIndex);
  }
}

void World::LeaveTypedLists(Component& component) {
  for (std::uint64_t bits = component.typedListBits; bits != 0; bits &= bits - 1) {
    TypedEntries& list = *typedLists[static_cast<std::size_t>(__builtin_ctzll(bits))];
    const auto at = std::lower_bound(list.liveIndices.begin(), list.liveIndices.end(), component.liveIndex);
    const auto index = static_cast<std::size_t>(at - list.liveIndices.begin());
    SA_ASSERT(index < list.entries.size() && list.entries[index] == &component,
              "world: a live component is missing from its typed list");
    list.entries[index] = nullptr;
  }
}

void World::MakeLive(Component& component) {
  // Marked live before the handler so a re-entrant sync from inside it sees the truth.
  component.live = true;
  component.liveIndex = static_cast<std::int32_t>(live.size());
  live.push_back(&component);
  JoinTypedLists(component);
  if (!component.started) startQueue.emplace_back(&component);
  component.OnEnable();
}

void World::MakeNotLive(Component& component) {
  component.live = false;
  LeaveTypedLists(component);
  live[static_cast<std::size_t>(component.liveIndex)] = nullptr;
  component.liveIndex = -1;
  ++liveHoles;
  component.OnDisable();
  for (WorldListener* listener : listeners) listener->OnComponentDisabled(component);
}

template <typename Handler>
void World::ForEachLive(Handler&& handler) {
  // Components that become live during the pass are appended and not visited now.
  const std::size_t count = live.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Fetched by index on each turn, since an earlier handler may have cleared this entry or grown
    // the vector.
    Component* component = live[i];
    if (component && component->started) handler(*component);
  }
}

void World::RunFixedUpdates() {
  ForEachLive([](Component& c) { c.FixedUpdate(); });
}

void World::RunStarts() {
  // Start may enable further components; they start in this same phase.
  for (std::size_t i = 0; i < startQueue.size(); ++i) {
    Component* component = startQueue[i].Get();
    // The reference is null when the component was destroyed after queueing. One that is not live
    // is dropped here, and MakeLive queues it again when it is next enabled.
    if (!component || !component->live || component->started) continue;
    component->started = true;
    component->Start();
  }
  startQueue.clear();
}

void World::RunUpdates() {
  ForEachLive([](Component& c) { c.Update(); });
}

void World::RunLateUpdates() {
  ForEachLive([](Component& c) { c.LateUpdate(); });
}

void World::RunApplicationQuit() {
  // Unlike the update passes, quitting also reaches components that have not started yet.
  const std::size_t count = live.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (Component* component = live[i]) component->OnApplicationQuit();
  }
}

void World::FlushDestroyed() {
  // Each queue is swapped into a local, so handlers can request more destruction while a batch
  // runs; the loop repeats until both queues are empty.
  while (!objectDestroyQueue.empty() || !componentDestroyQueue.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue);
    for (const Ref<Component>& ref : components) {
      if (Component* component = ref.Get()) DestroyComponentNow(*component);
    }
    std::vector<Ref<GameObject>> objects;
    objects.swap(objectDestroyQueue);
    for (const Ref<GameObject>& ref : objects) {
      if (GameObject* object = ref.Get()) DestroyObjectNow(*object);
    }
  }
  if (liveHoles > 0) CompactLive();
}

void World::DestroyComponentNow(Component& component) {
  if (component.live) MakeNotLive(component);
  if (component.awoken) component.OnDestroy();
  for (WorldListener* listener : listeners) listener->OnComponentDestroyed(component);
  GameObject& object = *component.owner;
  // Searched only after the handlers have run, since they may have changed the component list.
  auto it = std::find_if(object.components.begin(), object.components.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == object.components.end()) return;
  // Ownership moves to a local so the component outlives the erase; it is freed on return, after
  // its handle is removed.
  std::unique_ptr<Component> doomed = std::move(*it);
  object.components.erase(it);
  handles.Remove(*doomed);
}

void World::DestroyObjectNow(GameObject& object) {
  // A parent destroyed in the same flush already took this object with it.
  object.beingDestroyed = true;
  SyncSubtree(object);
  CallOnDestroy(object);
  Unregister(object);
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  // Erasing frees the whole subtree, as parents own their children; Unregister has removed the
  // handles by then.
  if (it != siblings.end()) siblings.erase(it);
}

void World::CallOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object.children.size(); ++i) CallOnDestroy(*object.children[i]);
  for (std::size_t i = 0; i < object.components.size(); ++i) {
    Component& component = *object.components[i];
    // Catches a component that a handler enabled after the earlier SyncSubtree, so its OnDisable
    // still comes before OnDestroy.
    if (component.live) MakeNotLive(component);
    if (component.awoken) component.OnDestroy();
    for (WorldListener* listener : listeners) listener->OnComponentDestroyed(component);
  }
}

void World::Unregister(GameObject& object) {
  for (auto& child : object.children) Unregister(*child);
  for (auto& component : object.components) {
    if (component->live) {
      // Enabled by an OnDestroy handler of a sibling: leave the live list without handlers.
      LeaveTypedLists(*component);
      live[static_cast<std::size_t>(component->liveIndex)] = nullptr;
      ++liveHoles;
      component->live = false;
    }
    handles.Remove(*component);
  }
  handles.Remove(object);
}

void World::CompactLive() {
  std::size_t next = 0;
  for (Component* component : live) {
    if (!component) continue;
    component->liveIndex = static_cast<std::int32_t>(next);
    live[next++] = component;
  }
  live.resize(next);
  liveHoles = 0;
  // The typed lists keep the live order, so they compact alike and take the new indices.
  for (const auto& list : typedLists) {
    std::size_t kept = 0;
    for (Component* component : list->entries) {
      if (!component) continue;
      list->liveIndices[kept] = component->liveIndex;
      list->entries[kept++] = component;
    }
    list->entries.resize(kept);
    list->liveIndices.resize(kept);
  }
}

}  // namespace sa
