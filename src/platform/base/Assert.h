#pragma once

namespace sa::detail {
/// Prints "file:line: assertion failed: message" and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace sa::detail

/// A programmer error at an engine boundary: compiled into debug builds, out of release builds.
#ifdef NDEBUG
// sizeof keeps the names in the condition "used" without evaluating it.
#define SA_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0), (void)(message))
#else
#define SA_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::sa::detail::AssertFailed(__FILE__, __LINE__, #condition, message))
#endif
