/*
 * Keeps behaviour factories in a plain list, in registration order; `Register` uses `Find` to
 * assert that a name is new.
 */
#include "platform/animation/StateBehaviourRegistry.h"

#include "platform/base/Assert.h"

namespace sa {

void StateBehaviourRegistry::Register(std::string typeName, Factory factory) {
  SA_ASSERT(!typeName.empty(), "a behaviour type needs a name");
  SA_ASSERT(factory != nullptr, "a behaviour type needs a factory");
  SA_ASSERT(Find(typeName) == nullptr,
            "animation: behaviour type \"" + typeName + "\": behaviour type names are unique");
  entries.push_back({std::move(typeName), std::move(factory)});
}

// Matches case-sensitively. The pointer leads into `entries`, so a later `Register` may invalidate
// it.
const StateBehaviourRegistry::Factory* StateBehaviourRegistry::Find(std::string_view typeName) const {
  for (const Entry& entry : entries) {
    if (entry.typeName == typeName) return &entry.factory;
  }
  return nullptr;
}

}  // namespace sa
