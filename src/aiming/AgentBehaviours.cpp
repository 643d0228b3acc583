/*
 * Lets controller data create the agent's state behaviours by type name; one has its fields parsed
 * here, the other is registered by type alone.
 */
#include "aiming/AgentBehaviours.h"

#include <memory>

#include "aiming/PlayerFireAnimation.h"
#include "aiming/PlayerVictoryAction.h"

void RegisterAgentBehaviours(sa::StateBehaviourRegistry& registry) {
  registry.Register(PlayerFireAnimation::TypeName,
                    [](const sa::Json& fields) -> sa::Result<std::unique_ptr<sa::StateBehaviour>> {
                      auto behaviour = std::make_unique<PlayerFireAnimation>();
                      // An unknown key or a non-number ends creation with an error, and the
                      // unfinished behaviour is freed on return. With no fields at all, fireTime
                      // keeps its default.
                      for (const auto& [key, value] : fields.items()) {
                        if (key != "fireTime")
                          return sa::Error{"PlayerFireAnimation: unknown field \"" + key + "\""};
                        if (!value.is_number())
                          return sa::Error{"PlayerFireAnimation.fireTime: expected a number"};
                        behaviour->fireTime = value.get<float>();
                      }
                      return std::unique_ptr<sa::StateBehaviour>(std::move(behaviour));
                    });
  registry.Register<PlayerVictoryAction>(PlayerVictoryAction::TypeName);
}
