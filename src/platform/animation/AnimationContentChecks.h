#pragma once
#include <string>
#include <vector>

#include "platform/content/ContentChecker.h"

namespace sa {

/// The check of the "animations" folder for `ContentChecker::AddFolderCheck`: each clip file
/// under `contentDir` must parse as clips; one line per problem.
ContentChecker::FileCheck MakeAnimationClipCheck(std::string contentDir);

/// The check of the "animators" folder: each controller file under `contentDir` must load with
/// its clip files. Behaviour types resolve against exactly `behaviourTypes`, the names the game
/// registers (their fields are the game's to check when it loads them); any other name fails.
ContentChecker::FileCheck MakeAnimatorControllerCheck(std::string contentDir,
                                                      std::vector<std::string> behaviourTypes);

}  // namespace sa
