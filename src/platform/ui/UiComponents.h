#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa {

/// Registers the interface components content may name: "Canvas", "UiRect", "Image", "Text",
/// "Slider" and "Button". On an object the UiRect comes first, then its graphic or control.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace sa
