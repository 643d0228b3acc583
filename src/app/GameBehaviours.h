#pragma once
#include <string>
#include <vector>

#include "platform/animation/StateBehaviourRegistry.h"

/// Registers every animator state behaviour of the game (the agent's firing and victory, the
/// targets' firing, the boss's actions) under the type names controllers list.
void RegisterGameBehaviours(sa::StateBehaviourRegistry& registry);

/// The type names `RegisterGameBehaviours` registers, for the content check of controllers.
std::vector<std::string> GameStateBehaviourNames();
