#pragma once
#include "platform/content/ComponentRegistry.h"

/// Registers the engine's components that content may name (rendering, animation, physics,
/// audio, cameras, cut-scenes and the interface), each module's through its own registration, so scenes and
/// prefabs can use them beside the game's own.
void RegisterEngineComponents(sa::ComponentRegistry& registry);
