/*
 * Copies an object tree in two passes under a temporary inactive holder. The first pass creates
 * the objects and components and records which copy belongs to which source; the second fills in
 * the fields, when every possible reference target inside the tree already has its copy. Only then
 * does the copy move to its real parent, where it can become active.
 */
#include "platform/content/ObjectCopier.h"

#include <map>

#include "platform/content/FieldCodec.h"

namespace sa {
namespace {

struct CopyPass {
  const ComponentRegistry& registry;
  World& world;
  std::map<const Object*, Object*> copies;  ///< source object or component → its copy
  std::vector<std::pair<const Component*, Component*>> components;
  std::string error;

  GameObject* Tree(const GameObject& source, GameObject* parent) {
    GameObject& copy = world.CreateObject(source.Name(), parent);
    copies[&source] = &copy;
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    copy.SetActive(source.ActiveSelf());
    const Transform& from = source.GetTransform();
    copy.GetTransform().SetLocalPosition(from.LocalPosition());
    copy.GetTransform().SetLocalRotation(from.LocalRotation());
    copy.GetTransform().SetLocalScale(from.LocalScale());
    for (const auto& component : source.Components()) {
      // A component about to be destroyed gets no copy and no map entry, so a reference to it is
      // not remapped.
      if (component->IsPendingDestroy()) continue;
      const ComponentType* type = registry.TypeOf(*component);
      if (!type) {
        error = "content: cannot copy " + source.Path() + ": its component type was never registered";
        return nullptr;
      }
      Component& made = copy.AddComponent(type->create());
      made.SetEnabled(component->IsEnabled());
      copies[component.get()] = &made;
      components.emplace_back(component.get(), &made);
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
      if (!Tree(source.Child(i), &copy)) return nullptr;
    }
    return &copy;
  }

  void Fields() {
    for (auto [from, to] : components) {
      // No null check is needed, because Tree stops at a component without a registered type.
      const ComponentType* type = registry.TypeOf(*from);
      // The accessors take a non-const component, but the source is only read here.
      auto& source = const_cast<Component&>(*from);
      for (const FieldInfo& field : type->fields) {
        if (IsReferenceKind(field.kind)) {
          std::vector<Object*> targets = field.getRefs(source);
          for (Object*& target : targets) {
            // Targets outside the tree, and null for dead references, are not in the map and pass
            // through unchanged.
            if (auto it = copies.find(target); it != copies.end()) target = it->second;
          }
          field.setRefs(*to, targets);
        } else {
          (void)ReadField(field, *to, WriteField(field, source));
        }
      }
    }
  }
};

}  // namespace

Result<GameObject*> ObjectCopier::Copy(const GameObject& source, GameObject* parent) {
  World& world = source.GetWorld();
  GameObject& holder = world.CreateObject("(copying)", parent);
  holder.SetActive(false);
  CopyPass pass{registry, world, {}, {}, {}};
  GameObject* copy = pass.Tree(source, &holder);
  if (!copy) {
    // The partly built tree hangs below the holder and goes with it.
    world.Destroy(holder);
    return Error{pass.error};
  }
  pass.Fields();
  // This must follow Fields, since leaving the inactive holder lets an active copy wake up, and
  // precede Destroy, which would take the copy too.
  copy->SetParent(parent, false);
  world.Destroy(holder);
  return copy;
}

}  // namespace sa
