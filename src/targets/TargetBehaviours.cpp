/*
 * Registers a factory that builds a MonsterFireAction from its JSON fields, starting from the
 * type's own defaults and returning an error instead of a behaviour at the first bad field.
 */
#include "targets/TargetBehaviours.h"

#include <memory>
#include <string>

#include "targets/MonsterFireAction.h"

void RegisterTargetBehaviours(sa::StateBehaviourRegistry& registry) {
  registry.Register("MonsterFireAction",
                    [](const sa::Json& fields) -> sa::Result<std::unique_ptr<sa::StateBehaviour>> {
                      auto behaviour = std::make_unique<MonsterFireAction>();
                      for (const auto& [name, value] : fields.items()) {
                        // Unknown names are rejected rather than skipped, so a misspelt field is
                        // reported instead of leaving fireTime at its default.
                        if (name != "fireTime")
                          return sa::Error{"MonsterFireAction has no field '" + name + "'"};
                        if (!value.is_number())
                          return sa::Error{"MonsterFireAction.fireTime: expected a number"};
                        behaviour->fireTime = value.get<float>();
                      }
                      return std::unique_ptr<sa::StateBehaviour>(std::move(behaviour));
                    });
}
