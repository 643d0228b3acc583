// Linked into every test and benchmark program: SA_SOURCE_DIR, where they read the game's content
// and their fixtures, defaults to the source tree the program was built from, so a program run
// by hand (under the sanitizers, in a debugger) finds it as it does under CTest. A value already
// in the environment wins.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool sourceDirSet = [] {
  setenv("SA_SOURCE_DIR", SA_DEFAULT_SOURCE_DIR, /*overwrite=*/0);
  return true;
}();

}  // namespace
