#pragma once
#include "platform/content/ComponentRegistry.h"

/// Registers every component content may name: the engine's (`RegisterEngineComponents`) and the
/// game's own, the stage scripts among them.
void RegisterGameComponents(sa::ComponentRegistry& registry);
