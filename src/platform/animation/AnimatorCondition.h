#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorParameter.h"
#include "platform/base/Result.h"

namespace sa {

/// How a condition tests its parameter.
enum class ConditionMode {
  If,        ///< trigger set, or bool true
  IfNot,     ///< bool false
  Greater,   ///< float or int above the threshold
  Less,      ///< float or int below the threshold
  Equals,    ///< float or int equal to the threshold
  NotEqual,  ///< float or int other than the threshold
};

/// One test of a transition on one parameter of its controller.
struct AnimatorCondition {
  int parameter = -1;  ///< index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;

  /// Reads the content form: "Name" (trigger set or bool true), "!Name" (bool false), or
  /// "Name > 1.5", "Name < 2", "Name == 3", "Name != 0" (float or int). Fails with a message
  /// that quotes the text (without file or path, which the caller adds).
  static Result<AnimatorCondition> Parse(std::string_view text,
                                         std::span<const AnimatorParameter> parameters);

  /// True when `value` (of the parameter's type `type`) passes the test.
  bool Holds(const ParameterValue& value, ParameterType type) const;
};

}  // namespace sa
