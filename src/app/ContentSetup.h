#pragma once
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentChecker.h"

namespace sa::app {

/// Registers every component type content may name (engine and game).
void RegisterComponents(ComponentRegistry& registry);
/// Adds the checks of content kinds that are not object templates (animators, cut-scenes, …).
void AddContentChecks(ContentChecker& checker);

}  // namespace sa::app
