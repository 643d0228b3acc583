#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/StateBehaviour.h"
#include "platform/base/Json.h"
#include "platform/base/Result.h"

namespace sa {

/// State behaviour types by the names controllers use for them. The game registers its types at
/// start-up, before controllers are loaded; loading checks every listed name and its fields.
class StateBehaviourRegistry {
 public:
  /// Makes a behaviour from its designer fields (the members of its entry in the controller other
  /// than "type"; an empty object when none). Fails with a message naming the bad field, without
  /// the file and path, which the loader adds.
  using Factory = std::function<Result<std::unique_ptr<StateBehaviour>>(const Json& fields)>;

  /// Registers `factory` under `typeName`, which must not be taken yet.
  void Register(std::string typeName, Factory factory);
  /// Registers a default-constructed type that takes no designer fields.
  template <typename T>
  void Register(std::string typeName) {
    Register(std::move(typeName), [](const Json& fields) -> Result<std::unique_ptr<StateBehaviour>> {
      if (!fields.empty()) return Error{"this behaviour takes no fields"};
      return std::unique_ptr<StateBehaviour>(std::make_unique<T>());
    });
  }
  /// The factory registered under `typeName`, or nullptr.
  const Factory* Find(std::string_view typeName) const;
  /// Every registered type name, in registration order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.typeName);
    return names;
  }

 private:
  struct Entry {
    std::string typeName;
    Factory factory;
  };
  std::vector<Entry> entries;
};

}  // namespace sa
