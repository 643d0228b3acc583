#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa {

/// Registers the cut-scene components content may name: "CutscenePlayer".
void RegisterCutsceneComponents(ComponentRegistry& registry);

}  // namespace sa
