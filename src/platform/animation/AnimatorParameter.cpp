/*
 * Gives the content spelling of each parameter type; `ParseType` compares against these strings,
 * so they decide what files may say.
 */
#include "platform/animation/AnimatorParameter.h"

namespace sa {

const char* ParameterTypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace sa
