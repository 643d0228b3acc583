#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/FieldList.h"

namespace sa {

/// What the content layer knows of one component type.
struct ComponentType {
  std::string name;  ///< the type name content uses
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  /// The field called `fieldName`, or nullptr.
  const FieldInfo* Field(std::string_view fieldName) const;
};

/// Component types content may name, each with its designer fields. Filled once at start-up
/// by the modules that define components.
class ComponentRegistry {
 public:
  /// Registers `T` under `T::TypeName`, the name content writes; `T` must be
  /// default-constructible and declare `static void DescribeFields(FieldList<T>&)`. Naming the
  /// type once, in the type, keeps the registration, the content and the messages that name
  /// the type in step.
  template <typename T>
  void Register() {
    FieldList<T> list;
    T::DescribeFields(list);
    Add({std::string(T::TypeName), [] { return std::make_unique<T>(); }, std::move(list.Fields())},
        typeid(T));
  }
  /// The type registered as `name`, or nullptr.
  const ComponentType* Find(std::string_view name) const;
  /// The registration of a live component's type, or nullptr when it was never registered.
  const ComponentType* TypeOf(const Component& component) const;
  /// Every registered type name, sorted.
  std::vector<std::string> Names() const;

 private:
  void Add(ComponentType type, std::type_index id);
  std::map<std::string, ComponentType, std::less<>> types;
  std::map<std::type_index, std::string> namesById;
};

}  // namespace sa
