#pragma once
#include <cstdlib>
#include <string>

namespace sa::test {

/// The source tree tests read from (SA_SOURCE_DIR, which every test program sets by default).
inline std::string SourceDir() {
  const char* source = std::getenv("SA_SOURCE_DIR");
  return source ? source : ".";
}

/// The game's own content folder in the source tree.
inline std::string GameContentDir() { return SourceDir() + "/content"; }

}  // namespace sa::test
