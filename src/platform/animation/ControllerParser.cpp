/*
 * Builds an `AnimatorController::Def` from a controller's JSON in one pass, filling the
 * `definition` member as it goes. Parameters are read first, then states, then the default state
 * and the transitions, because conditions are parsed against the parameters and state names turn
 * into indices into the states already stored. Each helper returns false at the first problem,
 * after the shared `reader` has recorded where it is, and `Parse` turns that record into the
 * returned error.
 */
#include "platform/animation/ControllerParser.h"

#include <cstdint>

#include "platform/animation/AnimationClipLibrary.h"

namespace sa::animation {
namespace {

// Accepted only as the "from" of a transition. `ReadState` refuses it as a state name, so the two
// meanings can't collide.
constexpr std::string_view AnyStateName = "*";

// Compares plain ASCII ranges, so accented letters, spaces and '-' fail. A leading digit is fine:
// "2nd_Shot" passes.
bool IsValidParameterName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

// Matches against `ParameterTypeName`, so the accepted spellings live in one place. `type` is left
// alone when nothing matches.
bool ParseType(std::string_view text, ParameterType& type) {
  for (ParameterType candidate :
       {ParameterType::Float, ParameterType::Int, ParameterType::Bool, ParameterType::Trigger}) {
    if (text == ParameterTypeName(candidate)) {
      type = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

// Meant for one call per parser: states and parameters pile up in `definition`, which stays partly
// filled after a failure and is moved out on success.
Result<AnimatorController::Def> ControllerParser::Parse(const Json& json) {
  if (!reader.ExpectObject(json, "") ||
      !reader.OnlyFields(json, "", {"parameters", "default", "states", "transitions"})) {
    return reader.TakeError();
  }
  if (const auto it = json.find("parameters"); it != json.end()) {
    if (!ReadParameters(*it, "/parameters")) return reader.TakeError();
  }
  const auto states = json.find("states");
  if (states == json.end()) {
    reader.Fail("/states", "required field is missing");
    return reader.TakeError();
  }
  if (!reader.ExpectArray(*states, "/states")) return reader.TakeError();
  if (states->empty()) {
    reader.Fail("/states", "a controller needs at least one state");
    return reader.TakeError();
  }
  // The position in this list becomes the state's index, which the default state and the
  // transitions store.
  for (std::size_t i = 0; i < states->size(); ++i) {
    if (!ReadState((*states)[i], JsonReader::Child("/states", i))) return reader.TakeError();
  }
  // Looked up only after the whole list is read, so it may name any state. When absent,
  // `defaultState` keeps its initial value. "*" is not allowed here and fails as an unknown state.
  if (json.contains("default") && !StateIndex(json, "", "default", false, definition.defaultState)) {
    return reader.TakeError();
  }
  if (const auto it = json.find("transitions"); it != json.end()) {
    if (!reader.ExpectArray(*it, "/transitions")) return reader.TakeError();
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (!ReadTransition((*it)[i], JsonReader::Child("/transitions", i))) return reader.TakeError();
    }
  }
  // `definition` is a member, so without the move it would be copied.
  return std::move(definition);
}

bool ControllerParser::ReadParameters(const Json& node, const std::string& path) {
  if (!reader.ExpectObject(node, path)) return false;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string parameterPath = JsonReader::Child(path, it.key());
    if (!IsValidParameterName(it.key())) {
      return reader.Fail(parameterPath, "parameter names use letters, digits and '_' only");
    }
    AnimatorParameter parameter;
    parameter.name = it.key();
    if (!ReadParameter(it.value(), parameterPath, parameter)) return false;
    definition.parameters.push_back(std::move(parameter));
  }
  return true;
}

// Takes the short form `"Fire": "trigger"` or the long form `"Speed": { "type": "float",
// "default": 0.5 }`. The type is settled first because it decides how the default is read.
bool ControllerParser::ReadParameter(const Json& node, const std::string& path,
                                     AnimatorParameter& parameter) {
  const char* typeHint = "expected \"float\", \"int\", \"bool\" or \"trigger\"";
  if (node.is_string()) {
    // `Fail` returns false, so an unknown type both records the message and makes the whole
    // expression false.
    return ParseType(node.get<std::string>(), parameter.type) || reader.Fail(path, typeHint);
  }
  if (!node.is_object()) return reader.Fail(path, std::string(typeHint) + ", or an object with \"type\"");
  if (!reader.OnlyFields(node, path, {"type", "default"})) return false;
  std::string type;
  if (!reader.RequiredString(node, path, "type", type)) return false;
  if (!ParseType(type, parameter.type)) return reader.Fail(JsonReader::Child(path, "type"), typeHint);
  const auto value = node.find("default");
  // Without a default the value stays at the 0 or false that `ParameterValue` starts with.
  if (value == node.end()) return true;
  const std::string valuePath = JsonReader::Child(path, "default");
  switch (parameter.type) {
    case ParameterType::Float:
      return reader.Number(*value, valuePath, parameter.defaultValue.floatValue);
    case ParameterType::Int:
      // Looks at how the number is written, not only its value: 3 passes, 3.0 is refused.
      if (!value->is_number_integer()) return reader.Fail(valuePath, "expected a whole number");
      // Conditions compare ints as floats, exact only up to 2^24.
      if (const auto whole = value->get<std::int64_t>(); whole > (1 << 24) || whole < -(1 << 24)) {
        return reader.Fail(valuePath, "number is out of range");
      }
      parameter.defaultValue.intValue = value->get<int>();
      return true;
    case ParameterType::Bool:
      if (!value->is_boolean()) return reader.Fail(valuePath, "expected true or false");
      parameter.defaultValue.boolValue = value->get<bool>();
      return true;
    // Even an explicit false is refused.
    case ParameterType::Trigger:
      return reader.Fail(valuePath, "a trigger starts unset and takes no default");
  }
  return true;
}

// Fills a local state and appends it only when every field was good, so the name check below
// compares against earlier states only.
bool ControllerParser::ReadState(const Json& node, const std::string& path) {
  if (!reader.ExpectObject(node, path) ||
      !reader.OnlyFields(node, path, {"name", "clip", "speed", "loop", "behaviours"})) {
    return false;
  }
  AnimatorState state;
  if (!reader.RequiredString(node, path, "name", state.name)) return false;
  const std::string namePath = JsonReader::Child(path, "name");
  if (state.name.empty()) return reader.Fail(namePath, "a state needs a name");
  if (state.name == AnyStateName)
    return reader.Fail(namePath, "\"*\" stands for any state and cannot name one");
  // `StateIndex` stops at the first match, so a second state of the same name could never be
  // reached by a transition.
  for (const AnimatorState& other : definition.states) {
    if (other.name == state.name)
      return reader.Fail(namePath, "another state is already called '" + state.name + "'");
  }
  std::string clipName;
  if (!reader.OptionalString(node, path, "clip", clipName)) return false;
  // A state without a clip is valid; only a name that the library lacks is an error.
  if (!clipName.empty()) {
    state.clip = clips.Find(clipName);
    if (!state.clip) return reader.Fail(JsonReader::Child(path, "clip"), "unknown clip '" + clipName + "'");
  }
  if (!reader.OptionalNumber(node, path, "speed", state.speed)) return false;
  // Zero passes this check.
  if (state.speed < 0) return reader.Fail(JsonReader::Child(path, "speed"), "must not be negative");
  if (!reader.OptionalBool(node, path, "loop", state.loop)) return false;
  if (const auto list = node.find("behaviours"); list != node.end()) {
    const std::string listPath = JsonReader::Child(path, "behaviours");
    if (!reader.ExpectArray(*list, listPath)) return false;
    // Behaviours keep their listed order, and the same type may be listed more than once.
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!ReadBehaviour((*list)[i], JsonReader::Child(listPath, i), state)) return false;
    }
  }
  definition.states.push_back(std::move(state));
  return true;
}

bool ControllerParser::ReadBehaviour(const Json& node, const std::string& path, AnimatorState& state) {
  BehaviourSpec spec;
  if (node.is_string()) {
    spec.type = node.get<std::string>();
  } else if (node.is_object()) {
    if (!reader.RequiredString(node, path, "type", spec.type)) return false;
    spec.fields = node;
    // The factory must see designer fields only. Types registered without a factory of their own
    // refuse any field, so a leftover "type" would make them all fail.
    spec.fields.erase("type");
  } else {
    return reader.Fail(path, "expected a behaviour type name, or an object with \"type\"");
  }
  const StateBehaviourRegistry::Factory* factory = behaviours.Find(spec.type);
  if (!factory) return reader.Fail(path, "unknown state behaviour '" + spec.type + "'");
  // Making one now reports bad designer fields at load time rather than when an animator is made.
  const Result<std::unique_ptr<StateBehaviour>> probe = (*factory)(spec.fields);
  // The factory's message knows neither file nor path; `Fail` adds both.
  if (!probe) return reader.Fail(path, spec.type + ": " + probe.GetError().message);
  if (!probe.Value()) return reader.Fail(path, spec.type + ": the factory made nothing");
  // Stores a copy, because `factory` points into the registry's vector and a later `Register` may
  // move its entries.
  spec.factory = *factory;
  state.behaviours.push_back(std::move(spec));
  return true;
}

// "from" is read before "toSelf", whose check depends on it.
bool ControllerParser::ReadTransition(const Json& node, const std::string& path) {
  if (!reader.ExpectObject(node, path) ||
      !reader.OnlyFields(node, path, {"from", "to", "when", "exitTime", "fade", "toSelf"})) {
    return false;
  }
  AnimatorTransition transition;
  if (!StateIndex(node, path, "from", true, transition.from)) return false;
  if (!StateIndex(node, path, "to", false, transition.to)) return false;
  if (const auto when = node.find("when"); when != node.end()) {
    if (!ReadConditions(*when, JsonReader::Child(path, "when"), transition)) return false;
  }
  // Presence is tracked separately because 0 is a valid exit time and could not also mean "none".
  if (node.contains("exitTime")) {
    transition.hasExitTime = true;
    if (!reader.OptionalNumber(node, path, "exitTime", transition.exitTime)) return false;
    if (transition.exitTime < 0)
      return reader.Fail(JsonReader::Child(path, "exitTime"), "must not be negative");
  }
  if (!reader.OptionalNumber(node, path, "fade", transition.fadeDuration)) return false;
  if (transition.fadeDuration < 0)
    return reader.Fail(JsonReader::Child(path, "fade"), "must not be negative");
  if (node.contains("toSelf")) {
    // The member's presence alone is refused here, even when it is false.
    if (transition.from != AnimatorTransition::AnyState) {
      return reader.Fail(JsonReader::Child(path, "toSelf"),
                         "applies to transitions from any state (\"*\") only");
    }
    if (!reader.OptionalBool(node, path, "toSelf", transition.canTransitionToSelf)) return false;
  }
  // An empty "when" list adds no conditions, so `"when": []` without an "exitTime" ends up here
  // too.
  if (!transition.hasExitTime && transition.conditions.empty()) {
    return reader.Fail(path, "a transition needs \"when\" conditions, an \"exitTime\" or both");
  }
  definition.transitions.push_back(std::move(transition));
  return true;
}

bool ControllerParser::ReadConditions(const Json& node, const std::string& path,
                                      AnimatorTransition& transition) {
  // Shared by both forms of "when". A lone string is reported at ".../when", a list element at
  // ".../when/1".
  const auto readOne = [&](const Json& item, const std::string& itemPath) {
    if (!item.is_string())
      return reader.Fail(itemPath, "expected a condition such as \"Run\" or \"Speed > 0.5\"");
    Result<AnimatorCondition> condition =
        AnimatorCondition::Parse(item.get<std::string>(), definition.parameters);
    if (!condition) return reader.Fail(itemPath, condition.GetError().message);
    transition.conditions.push_back(condition.Value());
    return true;
  };
  if (node.is_string()) return readOne(node, path);
  if (!node.is_array()) return reader.Fail(path, "expected a condition or a list of conditions");
  for (std::size_t i = 0; i < node.size(); ++i) {
    if (!readOne(node[i], JsonReader::Child(path, i))) return false;
  }
  return true;
}

// Turns a state name into its index: with states Idle and Run, "Run" gives 1. `out` is written
// only on success, and a missing member fails too.
bool ControllerParser::StateIndex(const Json& object, const std::string& path, std::string_view key,
                                  bool allowAny, int& out) {
  std::string name;
  if (!reader.RequiredString(object, path, key, name)) return false;
  // Has to come before the search, since no stored state is called "*".
  if (allowAny && name == AnyStateName) {
    out = AnimatorTransition::AnyState;
    return true;
  }
  for (std::size_t i = 0; i < definition.states.size(); ++i) {
    if (definition.states[i].name == name) {
      out = static_cast<int>(i);
      return true;
    }
  }
  return reader.Fail(JsonReader::Child(path, key), "unknown state '" + name + "'");
}

}  // namespace sa::animation
