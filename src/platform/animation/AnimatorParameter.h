#pragma once
#include <string>

namespace sa {

/// Kinds of animator parameters. A trigger is a bool that a transition using it clears.
enum class ParameterType { Float, Int, Bool, Trigger };

/// The value of one parameter; only the field of its type is meaningful.
struct ParameterValue {
  float floatValue = 0;    ///< Float parameters
  int intValue = 0;        ///< Int parameters
  bool boolValue = false;  ///< Bool and Trigger parameters
};

/// A named parameter of a controller with the value it starts with (and returns to on rebind).
struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  ParameterValue defaultValue;
};

/// Lower-case name of a parameter type as content spells it ("float", "int", "bool", "trigger").
const char* ParameterTypeName(ParameterType type);

}  // namespace sa
