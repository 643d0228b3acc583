#pragma once
#include "platform/base/Result.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"

namespace sa {

/// Copies a live object tree (a pooled template, a prefab already in the scene): names, tags,
/// layers, active flags, local poses and every designer field of every registered component.
/// References that point inside the copied tree are remapped to the copies; references that
/// point outside keep their target.
class ObjectCopier {
 public:
  explicit ObjectCopier(const ComponentRegistry& registry) : registry(registry) {}

  /// Builds the copy under `parent` (nullptr: a root). Components get their values before the
  /// copy activates. Fails (building nothing) when a component's type was never registered.
  Result<GameObject*> Copy(const GameObject& source, GameObject* parent);

 private:
  const ComponentRegistry& registry;
};

}  // namespace sa
