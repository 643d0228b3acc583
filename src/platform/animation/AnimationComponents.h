#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa {

/// Registers the animation components content may name: "Animator".
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace sa
