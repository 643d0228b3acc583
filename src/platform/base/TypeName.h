#pragma once
#include <string>
#include <typeinfo>

namespace sa {

/// The readable name of a C++ type for messages and listings ("KillEvent", "Animator"): the
/// compiler's name demangled, without the engine's namespace.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace sa
