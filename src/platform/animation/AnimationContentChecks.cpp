#include "platform/animation/AnimationContentChecks.h"

#include <memory>
#include <utility>

#include "platform/animation/AnimatorLibrary.h"

namespace sa {
namespace {

// Stands for a game behaviour while content is checked: the controller is only loaded, never
// played, so nothing ever calls it.
class CheckedBehaviour final : public StateBehaviour {};

// What a controller check keeps for its whole life: the content folder and the known names.
// Each call reads the files afresh, so a file fixed between runs is seen as it is now.
struct ControllerCheck {
  std::string contentDir;
  StateBehaviourRegistry behaviours;
};

}  // namespace

ContentChecker::FileCheck MakeAnimationClipCheck(std::string contentDir) {
  return [contentDir = std::move(contentDir)](const std::string& resourcePath) -> std::vector<std::string> {
    const StateBehaviourRegistry none;
    AnimatorLibrary library(contentDir, none);
    Result<std::shared_ptr<const AnimationClipLibrary>> clips = library.LoadClips(resourcePath);
    if (!clips) return {clips.GetError().message};
    return {};
  };
}

ContentChecker::FileCheck MakeAnimatorControllerCheck(std::string contentDir,
                                                      std::vector<std::string> behaviourTypes) {
  auto check = std::make_shared<ControllerCheck>();
  check->contentDir = std::move(contentDir);
  for (std::string& typeName : behaviourTypes) {
    check->behaviours.Register(std::move(typeName),
                               [](const Json&) -> Result<std::unique_ptr<StateBehaviour>> {
                                 return std::unique_ptr<StateBehaviour>(std::make_unique<CheckedBehaviour>());
                               });
  }
  return [check](const std::string& resourcePath) -> std::vector<std::string> {
    AnimatorLibrary library(check->contentDir, check->behaviours);
    Result<std::shared_ptr<const AnimatorController>> controller = library.LoadController(resourcePath);
    if (!controller) return {controller.GetError().message};
    return {};
  };
}

}  // namespace sa
