#pragma once

namespace sa {
class ComponentRegistry;
}

/// Registers the tutorial interface's components under their class names.
void RegisterTutorialComponents(sa::ComponentRegistry& registry);
