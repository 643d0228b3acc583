#pragma once

namespace sa {
class ComponentRegistry;
}

/// Registers every stage start script under its class name, for the stage templates.
void RegisterStartScripts(sa::ComponentRegistry& registry);
