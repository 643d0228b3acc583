#pragma once
#include "platform/animation/StateBehaviourRegistry.h"

/// Registers the targets' state behaviours: "MonsterFireAction" (optional field "fireTime",
/// a number: the normalized time of the firing moment, default 0.5).
void RegisterTargetBehaviours(sa::StateBehaviourRegistry& registry);
