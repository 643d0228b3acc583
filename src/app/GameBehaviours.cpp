/*
 * Registers the state behaviours, and derives their name list by filling a temporary registry the
 * same way, so the two cannot drift apart.
 */
#include "app/GameBehaviours.h"

#include "aiming/AgentBehaviours.h"
#include "targets/BossAction.h"
#include "targets/TargetBehaviours.h"

void RegisterGameBehaviours(sa::StateBehaviourRegistry& registry) {
  RegisterAgentBehaviours(registry);
  RegisterTargetBehaviours(registry);
  registry.Register<BossAction>("BossAction");
}

std::vector<std::string> GameStateBehaviourNames() {
  sa::StateBehaviourRegistry registry;
  RegisterGameBehaviours(registry);
  return registry.Names();
}
