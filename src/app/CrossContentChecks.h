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

/// The checks of meaning of every stage, which the loader cannot see in one object: each stage
/// template (and each stage placed in a slot of a scene) has a `Stage` on its root with exactly
/// one start script and at most one kill and one end script there (scripts anywhere else never
/// run); `Stage.target` and every group its kill script plays are set and lie inside the stage,
/// and phase 0's group is `Stage.target`; no bystander stands in a target group (one that rides,
/// which arming seats in its car, excepted); `roundNumber` is the number of groups the kill
/// script plays (1 without one; a boss stage counts the boss's health instead); every reference
/// path written in a stage template starts at the template root's name. With a `StageController`
/// in the scenes: every empty slot has a template at its path, and every template is played by
/// a slot. One line per problem, naming the file and the object.
std::vector<std::string> CheckStages(TemplateLibrary& templates);

/// The most copies one pool may make at start-up.
inline constexpr int MaxPoolCopies = 200;

}  // namespace sa::app
