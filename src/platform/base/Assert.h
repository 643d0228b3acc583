#pragma once

namespace sa::detail {
/// Prints "file:line: assertion failed: message" and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);
}  // namespace sa::detail

/// A programmer error at an engine boundary: compiled into debug builds, out of release builds.
#ifdef NDEBUG
#define SA_ASSERT(condition, message) ((void)0)
#else
#define SA_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::sa::detail::AssertFailed(__FILE__, __LINE__, #condition, message))
#endif
