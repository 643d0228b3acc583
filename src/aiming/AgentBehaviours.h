#pragma once
#include "platform/animation/StateBehaviourRegistry.h"

/// Registers the agent's animator state behaviours under the names its controller lists:
/// "PlayerFireAnimation" (designer field "fireTime", a number) and "PlayerVictoryAction".
void RegisterAgentBehaviours(sa::StateBehaviourRegistry& registry);
