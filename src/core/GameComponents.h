#pragma once
#include "platform/content/ComponentRegistry.h"

/// Registers every game component that content may name.
void RegisterGameComponents(sa::ComponentRegistry& registry);
