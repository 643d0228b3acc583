#pragma once
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/JsonReader.h"

namespace sa {
class AnimationClipLibrary;
}

namespace sa::animation {

/// Turns a controller's content JSON into an `AnimatorController::Def`, stopping at the
/// first bad field (the format is documented in AnimatorController.h).
class ControllerParser {
 public:
  /// `origin` names the file in messages; `clips` and `behaviours` resolve the names it uses.
  ControllerParser(std::string_view origin, const AnimationClipLibrary& clips,
                   const StateBehaviourRegistry& behaviours)
      : reader(origin), clips(clips), behaviours(behaviours) {}

  /// The definition, or the first failure with file and JSON path.
  Result<AnimatorController::Def> Parse(const Json& json);

 private:
  bool ReadParameters(const Json& node, const std::string& path);
  bool ReadParameter(const Json& node, const std::string& path, AnimatorParameter& parameter);
  bool ReadState(const Json& node, const std::string& path);
  bool ReadBehaviour(const Json& node, const std::string& path, AnimatorState& state);
  bool ReadTransition(const Json& node, const std::string& path);
  bool ReadConditions(const Json& node, const std::string& path, AnimatorTransition& transition);
  bool StateIndex(const Json& object, const std::string& path, std::string_view key, bool allowAny, int& out);

  JsonReader reader;
  const AnimationClipLibrary& clips;
  const StateBehaviourRegistry& behaviours;
  AnimatorController::Def definition;
};

}  // namespace sa::animation
