/*
 * Turns a definition, built in code or parsed from JSON, into a state machine with its transitions
 * indexed by source state. Text goes through `Load` to `FromJson`, where a `ControllerParser`
 * yields the `Def` that the constructor checks and indexes. After construction the controller is
 * only read, so animators can share one and keep their own playing state elsewhere.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/ControllerParser.h"
#include "platform/base/Assert.h"

namespace sa {

AnimatorController::AnimatorController(Def definitionIn) : definition(std::move(definitionIn)) {
  [[maybe_unused]] const auto stateCount = static_cast<int>(definition.states.size());
  SA_ASSERT(stateCount > 0, "a controller has at least one state");
  SA_ASSERT(definition.defaultState >= 0 && definition.defaultState < stateCount,
            "default state out of range");
  for (const AnimatorState& state : definition.states) {
    SA_ASSERT(state.speed >= 0, "state speeds are not negative");
    for ([[maybe_unused]] const BehaviourSpec& behaviour : state.behaviours) {
      SA_ASSERT(behaviour.factory != nullptr, "every listed behaviour has a factory");
    }
  }
  // Every state gets a list, even an empty one, so `TransitionsFrom` has something to refer to for
  // each valid index.
  fromState.resize(definition.states.size());
  [[maybe_unused]] const auto parameterCount = static_cast<int>(definition.parameters.size());
  for (std::size_t i = 0; i < definition.transitions.size(); ++i) {
    const AnimatorTransition& transition = definition.transitions[i];
    // `AnyState` is -1, so with three states the accepted sources are -1 to 2.
    SA_ASSERT(transition.from >= AnimatorTransition::AnyState && transition.from < stateCount,
              "transition source out of range");
    SA_ASSERT(transition.to >= 0 && transition.to < stateCount, "transition destination out of range");
    SA_ASSERT(transition.fadeDuration >= 0 && transition.exitTime >= 0, "times are not negative");
    SA_ASSERT(transition.hasExitTime || !transition.conditions.empty(),
              "a transition needs conditions or an exit time");
    for ([[maybe_unused]] const AnimatorCondition& condition : transition.conditions) {
      SA_ASSERT(condition.parameter >= 0 && condition.parameter < parameterCount,
                "condition parameter out of range");
    }
    // Indices are appended in ascending order, which keeps content order within each list. Sources
    // 0, -1, 0 give `fromState[0]` = {0, 2} and `anyState` = {1}.
    const int index = static_cast<int>(i);
    if (transition.from == AnimatorTransition::AnyState)
      anyState.push_back(index);
    else
      fromState[static_cast<std::size_t>(transition.from)].push_back(index);
  }
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Load(
    std::string_view text, std::string_view origin, const AnimationClipLibrary& clips,
    const StateBehaviourRegistry& behaviours) {
  Result<Json> parsed = ParseJson(text, origin);
  SA_RETURN_IF_ERROR(parsed);
  return FromJson(parsed.Value(), origin, clips, behaviours);
}

Result<std::shared_ptr<const AnimatorController>> AnimatorController::FromJson(
    const Json& json, std::string_view origin, const AnimationClipLibrary& clips,
    const StateBehaviourRegistry& behaviours) {
  animation::ControllerParser parser(origin, clips, behaviours);
  Result<Def> definition = parser.Parse(json);
  SA_RETURN_IF_ERROR(definition);
  // The definition is moved, not copied, and the constructor's asserts run on parsed definitions
  // as well as on those built in code.
  return std::make_shared<const AnimatorController>(std::move(definition).Value());
}

// Linear search; if two states shared a name, the lower index would win.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < definition.states.size(); ++i) {
    if (definition.states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < definition.parameters.size(); ++i) {
    if (definition.parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// `AnyState` is not a valid argument here; its transitions are in `AnyStateTransitions()`. The
// returned reference lives only as long as the controller.
const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
  SA_ASSERT(state >= 0 && static_cast<std::size_t>(state) < fromState.size(), "state index out of range");
  return fromState[static_cast<std::size_t>(state)];
}

}  // namespace sa
