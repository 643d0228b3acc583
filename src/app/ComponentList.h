#pragma once
#include <string>

#include "platform/content/ComponentRegistry.h"

namespace sa::app {

/// What `--list-components` prints: every type of `registry` by name, each followed by its
/// designer fields in the order they are declared, one line each: the name content writes, its
/// type ("float", "vec3", "path to KillEvent", …) and the value a new component has. Made from
/// the field lists the loader reads, so it says what content may write today. A kill script's
/// line also names the group fields its phases play.
std::string ComponentListing(const ComponentRegistry& registry);

}  // namespace sa::app
