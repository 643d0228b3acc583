/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name when that fails.
 */
#include "platform/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace sa {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // `__cxa_demangle` allocates its result with malloc, hence `std::free` as the deleter.
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (name.starts_with("sa::")) name.erase(0, 4);
  return name;
}

}  // namespace sa
