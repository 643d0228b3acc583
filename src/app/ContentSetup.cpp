/*
 * Connects the game's component types and content checks to the platform's registry and checker.
 * Clips, animators and cut-scenes are checked by folder, while pools, cut-scene cameras and stages
 * are checked across files.
 */
#include "app/ContentSetup.h"

#include "app/CrossContentChecks.h"

#include <memory>

#include "app/GameBehaviours.h"
#include "app/GameComponents.h"
#include "platform/animation/AnimationContentChecks.h"
#include "platform/cutscene/CutsceneLibrary.h"

namespace sa::app {

void RegisterComponents(ComponentRegistry& registry) { RegisterGameComponents(registry); }

void AddContentChecks(ContentChecker& checker, const std::string& contentDir) {
  checker.AddFolderCheck("animations", MakeAnimationClipCheck(contentDir));
  checker.AddFolderCheck("animators", MakeAnimatorControllerCheck(contentDir, GameStateBehaviourNames()));
  // The lambda holds a share of the library, which keeps it alive after this function returns.
  auto cutscenes = std::make_shared<CutsceneLibrary>(contentDir);
  checker.AddFolderCheck("cutscenes",
                         [cutscenes](const std::string& resource) { return cutscenes->Check(resource); });
  checker.AddContentCheck(CheckPoolLists);
  checker.AddContentCheck(CheckCutsceneCameras);
  checker.AddContentCheck(CheckStages);
}

}  // namespace sa::app
