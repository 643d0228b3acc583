#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorCondition.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/base/Json.h"
#include "platform/base/Result.h"

namespace sa {

class AnimationClipLibrary;

/// A behaviour listed on a state: its type, its designer fields and the factory that makes it.
struct BehaviourSpec {
  std::string type;
  Json fields = Json::object();
  StateBehaviourRegistry::Factory factory;
};

/// One state of a controller.
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< null: the state holds the bind pose
  float speed = 1;                            ///< multiplies the clip's playback; >= 0
  bool loop = false;                          ///< the clip repeats; otherwise it holds its last pose
  std::vector<BehaviourSpec> behaviours;
  /// Seconds of one pass of the clip (1 for a state without a clip).
  float Length() const { return clip ? clip->Length() : 1.0f; }
};

/// A transition between states, tried in the animator phase of each frame outside cross-fades.
struct AnimatorTransition {
  static constexpr int AnyState = -1;
  int from = AnyState;                        ///< source state index, or `AnyState`
  int to = 0;                                 ///< destination state index
  std::vector<AnimatorCondition> conditions;  ///< all must hold
  bool hasExitTime = false;
  float exitTime = 0;                ///< normalized time of the source state the transition waits for
  float fadeDuration = 0;            ///< seconds of cross-fade; 0 switches at once
  bool canTransitionToSelf = false;  ///< any-state transitions only: may restart their own destination
};

/// An animator's state machine, shared by every animator that plays it. Loaded from content or
/// built from a `Def` in code.
///
/// Content format (one JSON object; every field but "states" is optional):
///
///   {
///     "parameters": {
///       "Run": "trigger",                             // trigger, bool, float or int
///       "DontWalk": "bool",                           // default false / 0
///       "Speed": { "type": "float", "default": 0.5 }  // with a default
///     },
///     "default": "Idle",                              // else the first state
///     "states": [
///       { "name": "Idle", "clip": "Idle", "loop": true },
///       { "name": "Shoot", "clip": "Shoot", "speed": 1.5,
///         "behaviours": ["PlayerFireAnimation", { "type": "Recoil", "strength": 2 }] }
///     ],
///     "transitions": [
///       { "from": "Idle", "to": "Shoot", "when": ["Run", "!DontWalk", "Speed > 0.1"], "fade": 0.1 },
///       { "from": "Shoot", "to": "Idle", "exitTime": 1, "fade": 0.1 },
///       { "from": "*", "to": "Idle", "when": "RunStop" }
///     ]
///   }
///
/// - States: `clip` names a clip of the clip library (none: the bind pose, timed as a 1 s clip);
///   `speed` >= 0 (default 1); `loop` (default false); `behaviours` are type names registered in
///   the `StateBehaviourRegistry`, or objects with a "type" and the behaviour's designer fields.
/// - Transitions: `from` is a state or "*" (any state; those are tried first). `when` is one
///   condition or a list that must all hold: "Name" (trigger set or bool true), "!Name" (bool
///   false), "Name > 1", "Name < 1", "Name == 1", "Name != 1" (float or int). `exitTime` is a
///   normalized time of the source state: the transition waits for it, then fires when its
///   conditions hold — in a looping state only as the time passes exitTime, exitTime + 1, …; in
///   a non-looping state any time from then on. A transition needs conditions, an exit time or
///   both. `fade` is the cross-fade in seconds (default 0). `toSelf` (any-state transitions
///   only, default false) lets the transition restart the state it leads to. A transition that
///   fires clears the triggers it tested; triggers no transition used stay set.
/// - Unknown fields are errors, so typos do not pass silently. A bad file fails with one message
///   naming the file and the JSON path: `animators/Agent.json: /states/2/speed: expected a number`.
class AnimatorController {
 public:
  /// Everything a controller is made of; states referenced by index.
  struct Def {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  ///< at least one
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
  };

  /// Builds a controller from a valid definition (checked by asserts).
  explicit AnimatorController(Def definition);

  /// Parses `text` as a controller; `origin` names the file in messages. Clip names resolve in
  /// `clips` and behaviour types in `behaviours`; each behaviour's fields are checked by making
  /// one with its factory.
  static Result<std::shared_ptr<const AnimatorController>> Load(std::string_view text,
                                                                std::string_view origin,
                                                                const AnimationClipLibrary& clips,
                                                                const StateBehaviourRegistry& behaviours);
  /// The same from already parsed JSON.
  static Result<std::shared_ptr<const AnimatorController>> FromJson(const Json& json, std::string_view origin,
                                                                    const AnimationClipLibrary& clips,
                                                                    const StateBehaviourRegistry& behaviours);

  const std::vector<AnimatorParameter>& Parameters() const { return definition.parameters; }
  const std::vector<AnimatorState>& States() const { return definition.states; }
  const std::vector<AnimatorTransition>& Transitions() const { return definition.transitions; }
  /// Index of the state an animator starts in (and returns to on rebind).
  int DefaultState() const { return definition.defaultState; }
  /// Index of the state called `name`, or -1.
  int FindState(std::string_view name) const;
  /// Index of the parameter called `name`, or -1.
  int FindParameter(std::string_view name) const;
  /// Indices into `Transitions()` of the any-state transitions, in content order.
  const std::vector<int>& AnyStateTransitions() const { return anyState; }
  /// Indices into `Transitions()` of the transitions leaving `state`, in content order.
  const std::vector<int>& TransitionsFrom(int state) const;

 private:
  Def definition;
  std::vector<int> anyState;
  std::vector<std::vector<int>> fromState;
};

}  // namespace sa
