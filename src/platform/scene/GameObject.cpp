/*
 * Walks and edits the scene tree and attaches components to its nodes. A parent's child list, or
 * the world's root list, owns each object, while the parent pointer only looks upward, so a move
 * has to change both. Changes here that can alter the effective active state end in the world's
 * SyncSubtree or SyncComponent, which run the component handlers. Those handlers may call back
 * into these methods, so the sync comes last, once the tree is consistent.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/scene/World.h"

namespace sa {

GameObject::GameObject(World& world, std::string name) : world(world), name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int newLayer) {
  // LayerMask gives each layer one of its 32 bits, so 31 is the highest index.
  SA_ASSERT(newLayer >= 0 && newLayer < 32, "scene: " + Path() + ": layer index must be in [0, 32)");
  layer = newLayer;
}

bool GameObject::IsActiveInHierarchy() const {
  for (const GameObject* at = this; at; at = at->parent) {
    // An object merely queued for destruction still counts as active; beingDestroyed is set when
    // the destruction itself starts, and the sync after it disables the components.
    if (!at->activeSelf || at->beingDestroyed) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  world.SyncSubtree(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
  if (newParent == parent) return;
  SA_ASSERT(
      !newParent || !newParent->IsChildOf(*this),
      "scene: " + Path() + ": cannot parent an object under its own subtree (" + newParent->Path() + ")");
  SA_ASSERT(!newParent || &newParent->world == &world,
            "scene: " + Path() + ": parent must live in the same world (" + newParent->Path() + ")");
  // The world pose is read before the move, because afterwards the same calls would compose the
  // new parent's chain.
  const Vec3 position = transform.Position();
  const Quat rotation = transform.Rotation();
  const Vec3 scale = transform.LossyScale();

  // SiblingsOf picks the list from the parent pointer, so this must run before that pointer
  // changes.
  auto& from = world.SiblingsOf(*this);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  SA_ASSERT(it != from.end(), "scene: " + Path() + ": object missing from its parent's children");
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent = newParent;
  (newParent ? newParent->children : world.roots).push_back(std::move(self));
  transform.Invalidate();

  if (keepWorldPose) {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    const Vec3 parentScale = parent ? parent->transform.LossyScale() : Vec3(1, 1, 1);
    // A world scale of 6 under a parent scale of 2 gives a local 3; the 1e-6 floor keeps a zero
    // parent scale from dividing by zero.
    transform.SetLocalScale(scale / glm::max(parentScale, Vec3(1e-6f)));
  }
  world.SyncSubtree(*this);
}

GameObject& GameObject::Child(std::size_t index) const {
  SA_ASSERT(index < children.size(), "scene: " + Path() + ": child index " + std::to_string(index) +
                                         " out of range (" + std::to_string(children.size()) + " children)");
  return *children[index];
}

std::size_t GameObject::SiblingIndex() const {
  const auto& siblings = world.SiblingsOf(const_cast<GameObject&>(*this));
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& siblings = world.SiblingsOf(*this);
  const std::size_t from = SiblingIndex();
  // The index is the final position, since the insert follows the erase: moving A to 2 in A B C D
  // gives B C D, then B C A D. Larger indices mean last.
  index = std::min(index, siblings.size() - 1);
  std::unique_ptr<GameObject> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : at->children) {
      if (child->name == part && !child->destroyRequested) {
        next = child.get();
        break;
      }
    }
    // The first match is final: with two children of the same name, the second one's subtree is
    // not searched. No match ends the loop with nullptr.
    at = next;
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject& other) const {
  for (const GameObject* at = this; at; at = at->parent) {
    if (at == &other) return true;
  }
  return false;
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : "/" + name; }

const std::string& GameObject::SceneName() const {
  const GameObject* root = this;
  while (root->parent) root = root->parent;
  return root->sceneName;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  SA_ASSERT(component && component->owner == nullptr, "scene: " + Path() +
                                                          ": the component is already attached to " +
                                                          (component ? component->ObjectPath() : "?"));
  component->owner = this;
  // Registration precedes the sync because going live queues a Ref for Start, and a Ref made from
  // an unregistered component is null.
  world.handles.Insert(*component);
  Component& added = *component;
  components.push_back(std::move(component));
  world.SyncComponent(added);
}

Transform& Component::GetTransform() const { return owner->GetTransform(); }
World& Component::GetWorld() const { return owner->GetWorld(); }

std::string Component::ObjectPath() const { return owner ? owner->Path() : std::string("(no object)"); }

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  owner->GetWorld().SyncComponent(*this);
}

}  // namespace sa
