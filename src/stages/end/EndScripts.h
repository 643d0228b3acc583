#pragma once

namespace sa {
class ComponentRegistry;
}

/// Registers every stage end script under its class name, for the stage templates.
void RegisterEndScripts(sa::ComponentRegistry& registry);
