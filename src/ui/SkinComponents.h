#pragma once

namespace sa {
class ComponentRegistry;
}

/// Registers the skin interface's components under their class names.
void RegisterSkinComponents(sa::ComponentRegistry& registry);
