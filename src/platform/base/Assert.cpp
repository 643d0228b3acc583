/*
 * Ends the process after a failed `SA_ASSERT`; the message prints with an explicit length because
 * a `string_view` need not be null-terminated.
 */
#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sa::detail {

void AssertFailed(const char* file, int line, const char* condition, std::string_view message) {
  std::fprintf(stderr, "%s:%d: assertion failed: %.*s (%s)\n", file, line, static_cast<int>(message.size()),
               message.data(), condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace sa::detail
