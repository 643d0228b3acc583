#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace sa::render {

/// Excludes the allocations made on this thread while it lives from leak checking. Back-end
/// use only: Mesa keeps a few blocks from one-time set-up (EGL initialisation, llvmpipe's first
/// compile of each shader variant at draw time) that it never frees, in code LeakSanitizer
/// cannot name, so they cannot be suppressed by name. Nothing of ours that could leak is
/// allocated inside such a scope.
class DriverLeakScope {
 public:
  // User-provided even without the sanitizer, so a scope is never an "unused variable".
  /// Starts excluding this thread's allocations.
  DriverLeakScope() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  /// Stops excluding them.
  ~DriverLeakScope() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  DriverLeakScope(const DriverLeakScope&) = delete;
  DriverLeakScope& operator=(const DriverLeakScope&) = delete;
};

}  // namespace sa::render
