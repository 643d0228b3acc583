#pragma once
#include <string>
#include <vector>

#include "platform/content/TemplateLibrary.h"

namespace sa::app {

/// Every object pool list in the scenes: each template it names must exist, be sound, be named
/// "Name_Count" with a count from 1 to `MaxPoolCopies`, and give a pool name no other entry gives.
/// The pools are built at start-up, so a bad entry would only show in the log of a run.
std::vector<std::string> CheckPoolLists(TemplateLibrary& templates);

/// Every cut-scene track names a camera the game binds by that name.
std::vector<std::string> CheckCutsceneCameras(TemplateLibrary& templates);

/// The most copies one pool may make at start-up.
inline constexpr int MaxPoolCopies = 200;

}  // namespace sa::app
