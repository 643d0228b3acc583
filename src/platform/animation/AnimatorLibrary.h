#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/base/Result.h"

namespace sa {

/// The clip files and controller files of the content folder, by resource path without the
/// extension ("animators/Agent" is `content/animators/Agent.json`), each read once and shared.
///
/// Clip files (`animations/*.json`) hold clips in the format of `AnimationClipLibrary`.
/// Controller files (`animators/*.json`) are in the format of `AnimatorController`, plus one
/// member naming the clip files their states draw from, a resource path or a list of them (a
/// clip name may appear in only one of the listed files):
///
///   { "clips": ["animations/Target", "animations/Common"],
///     "parameters": { "Fire": "trigger" }, "states": [ { "name": "Idle", "clip": "Idle" } ] }
///
/// Failures are not kept, so a file fixed while the game runs loads on the next request.
/// Messages name the file and the JSON path:
/// `content: animators/Agent.json: /states/2/clip: no clip "Run" in animations/Agent`.
class AnimatorLibrary {
 public:
  /// `contentDir` is the folder holding the content; behaviour types named by controllers
  /// resolve in `behaviours`, which must outlive the library.
  AnimatorLibrary(std::string contentDir, const StateBehaviourRegistry& behaviours);

  /// The clips of the clip file at `resourcePath`, or why it cannot be read.
  Result<std::shared_ptr<const AnimationClipLibrary>> LoadClips(std::string_view resourcePath);
  /// The controller at `resourcePath` with its clips and behaviours, or why it cannot be read.
  Result<std::shared_ptr<const AnimatorController>> LoadController(std::string_view resourcePath);

  /// The folder the library reads.
  const std::string& ContentDir() const { return contentDir; }

 private:
  Result<std::string> FilePath(std::string_view resourcePath) const;

  std::string contentDir;
  const StateBehaviourRegistry& behaviours;
  std::map<std::string, std::shared_ptr<const AnimationClipLibrary>, std::less<>> clipCache;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllerCache;
};

}  // namespace sa
