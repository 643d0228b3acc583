/*
 * Writes the failed check to stderr and flushes it before aborting, because abort need not flush
 * open streams.
 */
#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sa::detail {

void AssertFailed(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace sa::detail
