#pragma once
#include <string_view>

namespace sa::detail {
/// Prints "file:line: assertion failed: message (condition)" and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, std::string_view message);
}  // namespace sa::detail

/// A programmer error at an engine boundary: compiled into debug builds, out of release builds.
/// The message is a text or a string built on failure only, so it may name the object at fault
/// (`"ui: " + GetGameObject().Path() + ": …"`) at no cost while the condition holds.
#ifdef NDEBUG
// sizeof keeps the names in the condition and the message "used" without evaluating them.
#define SA_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0), (void)sizeof(message))
#else
#define SA_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::sa::detail::AssertFailed(__FILE__, __LINE__, #condition, message))
#endif
