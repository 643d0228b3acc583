/*
 * Stores component types by name and maps each C++ type id to that name, so a lookup from a live
 * component takes two steps: id to name, then name to registration. Both maps are filled together
 * in `Add`.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/base/Assert.h"

namespace sa {

const FieldInfo* ComponentType::Field(std::string_view fieldName) const {
  for (const FieldInfo& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

void ComponentRegistry::Add(ComponentType type, std::type_index id) {
  SA_ASSERT(!types.contains(type.name), "content: component type \"" + type.name + "\" registered twice");
  namesById.emplace(id, type.name);
  // The key needs its own copy, because `type` is moved away, name included, in the same call.
  std::string name = type.name;
  types.emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  // The map's transparent `std::less<>` lets a `string_view` be looked up without building a
  // string.
  auto it = types.find(name);
  return it == types.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
  auto it = namesById.find(std::type_index(typeid(component)));
  return it == namesById.end() ? nullptr : Find(it->second);
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : types) names.push_back(name);
  return names;
}

}  // namespace sa
