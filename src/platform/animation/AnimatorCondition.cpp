/*
 * Turns the text of one transition test into a parameter index, a mode and a threshold, and
 * evaluates that test against a parameter value. Parse consumes the text from the left (optional
 * '!', name, operator, number), trimming blanks between the pieces. It settles there whether the
 * mode suits the parameter's type, so Holds picks a value field without checking that again.
 */
#include "platform/animation/AnimatorCondition.h"

#include <charconv>
#include <cmath>

namespace sa {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Plain ASCII ranges, independent of the locale. A name ends at the first other character, so
// "Speed>1.5" needs no blanks around the operator.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Built by appending: GCC 12 at -O3 misreports `"'" + std::string(...)` as an overlapping copy.
std::string Quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

int FindParameter(std::span<const AnimatorParameter> parameters, std::string_view name) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

Result<AnimatorCondition> AnimatorCondition::Parse(std::string_view text,
                                                   std::span<const AnimatorParameter> parameters) {
  // Copied before trimming, so messages show the text as it was written, blanks included.
  const std::string quoted = Quote(text);
  std::string_view rest = Trim(text);
  const bool negated = !rest.empty() && rest.front() == '!';
  if (negated) rest = Trim(rest.substr(1));
  std::size_t nameLength = 0;
  while (nameLength < rest.size() && IsNameChar(rest[nameLength])) ++nameLength;
  if (nameLength == 0) return Error{quoted + ": expected a parameter name"};
  const std::string_view name = rest.substr(0, nameLength);
  rest = Trim(rest.substr(nameLength));

  AnimatorCondition condition;
  condition.parameter = FindParameter(parameters, name);
  if (condition.parameter < 0) return Error{quoted + ": unknown parameter " + Quote(name)};
  const ParameterType type = parameters[static_cast<std::size_t>(condition.parameter)].type;
  const std::string typed =
      Quote(name) + " is " + (type == ParameterType::Int ? "an " : "a ") + ParameterTypeName(type);
  const bool numeric = type == ParameterType::Float || type == ParameterType::Int;

  // Nothing after the name means a plain test: "Run" gives If, "!DontWalk" on a bool gives IfNot.
  // A trigger can only be tested for being set.
  if (rest.empty()) {
    if (numeric) return Error{quoted + ": " + typed + " and needs a comparison (>, <, ==, !=)"};
    if (negated && type == ParameterType::Trigger)
      return Error{quoted + ": '!' applies to bools only; " + typed};
    condition.mode = negated ? ConditionMode::IfNot : ConditionMode::If;
    return condition;
  }
  if (negated) return Error{quoted + ": '!' cannot be combined with a comparison"};

  std::string_view op;
  // No candidate is a prefix of another, so their order does not matter. "Speed >= 1" matches ">"
  // and then fails below, because "= 1" is not a number.
  for (std::string_view candidate : {"==", "!=", ">", "<"}) {
    if (rest.starts_with(candidate)) {
      op = candidate;
      break;
    }
  }
  if (op.empty()) return Error{quoted + ": expected >, <, == or != after " + Quote(name)};
  if (!numeric) return Error{quoted + ": comparisons apply to float and int parameters; " + typed};
  condition.mode = op == "=="   ? ConditionMode::Equals
                   : op == "!=" ? ConditionMode::NotEqual
                   : op == ">"  ? ConditionMode::Greater
                                : ConditionMode::Less;

  const std::string_view number = Trim(rest.substr(op.size()));
  float threshold = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), threshold);
  // from_chars stops at the first character it cannot use, so the end check is what rejects
  // "1.5x"; it also accepts "inf" and "nan", which isfinite turns away.
  if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
      !std::isfinite(threshold)) {
    return Error{quoted + ": expected a number after " + Quote(op)};
  }
  // Fractions are refused for every operator, not just equality; "2.0" passes because it equals
  // its floor.
  if (type == ParameterType::Int && threshold != std::floor(threshold)) {
    return Error{quoted + ": " + typed + " and compares with whole numbers only"};
  }
  condition.threshold = threshold;
  return condition;
}

bool AnimatorCondition::Holds(const ParameterValue& value, ParameterType type) const {
  // Ints are converted because the threshold is a float. The comparisons have no tolerance, and
  // Greater and Less both fail on an equal value.
  const float number = type == ParameterType::Int ? static_cast<float>(value.intValue) : value.floatValue;
  switch (mode) {
    case ConditionMode::If:
      return value.boolValue;
    case ConditionMode::IfNot:
      return !value.boolValue;
    case ConditionMode::Greater:
      return number > threshold;
    case ConditionMode::Less:
      return number < threshold;
    case ConditionMode::Equals:
      return number == threshold;
    case ConditionMode::NotEqual:
      return number != threshold;
  }
  return false;
}

}  // namespace sa
