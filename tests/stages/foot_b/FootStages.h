#pragma once
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

namespace sa::test {

/// The foot stages laid out around props and movers, by design, with the level each plays at.
/// The levels live here only, so a new stage order is one edit of this table.
struct FootStage {
  const char* design;  ///< the design the stage's scripts were written for
  int level;           ///< the level it plays at (its slot is one less)

  int Slot() const { return level - 1; }
  /// Its template's path, one folder per ten stages.
  std::string Template() const {
    const int first = (level - 1) / 10 * 10 + 1;
    return "stages/" + std::to_string(first) + "~" + std::to_string(first + 9) + "/" + std::to_string(level) +
           ".json";
  }
};

inline constexpr FootStage FootStages[] = {
    {"44", 23}, {"45", 24}, {"46", 25}, {"47", 26}, {"48", 27}, {"49", 28},
};

/// The row of `design`; an unknown design is a fault of the test that asks.
inline const FootStage& FootStageOf(std::string_view design) {
  for (const FootStage& stage : FootStages) {
    if (design == stage.design) return stage;
  }
  std::abort();
}

inline void PrintTo(const FootStage& stage, std::ostream* out) { *out << "design " << stage.design; }

}  // namespace sa::test
