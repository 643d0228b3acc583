#pragma once
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentChecker.h"

#include <string>

namespace sa::app {

/// Registers every component type content may name (engine and game).
void RegisterComponents(ComponentRegistry& registry);
/// Adds the checks of content kinds that are not object templates (animators, clips,
/// cut-scenes) for the content in `contentDir`.
void AddContentChecks(ContentChecker& checker, const std::string& contentDir);

}  // namespace sa::app
