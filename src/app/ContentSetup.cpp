#include "app/ContentSetup.h"

#include <memory>

#include "core/GameComponents.h"
#include "platform/cutscene/CutsceneLibrary.h"

namespace sa::app {

void RegisterComponents(ComponentRegistry& registry) { RegisterGameComponents(registry); }

void AddContentChecks(ContentChecker& checker, const std::string& contentDir) {
  auto cutscenes = std::make_shared<CutsceneLibrary>(contentDir);
  checker.AddFolderCheck("cutscenes",
                         [cutscenes](const std::string& resource) { return cutscenes->Check(resource); });
}

}  // namespace sa::app
