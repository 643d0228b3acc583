#pragma once

namespace sa {
class ComponentRegistry;
}

/// Registers every stage kill script under its class name, for the stage templates.
void RegisterKillScripts(sa::ComponentRegistry& registry);
