#pragma once
#include <cstdint>
#include <iosfwd>

namespace sa {
class Engine;
}

namespace sa::bot {

/// Budgets of an autoplay run.
struct AutoplayLimits {
  double stageGameSeconds = 60;        ///< a stage not decided within this much game time is failed
  std::uint64_t stageFrames = 20000;   ///< nor within this many frames (time can stand still)
  std::uint64_t startupFrames = 3600;  ///< frames the game scene may take to come up
  std::uint64_t titleFrames = 300;     ///< frames the title may take to be left
  std::uint64_t panelFrames = 600;     ///< frames the cleared panel may take to lead on
  double realDelta = 1.0 / 60.0;       ///< real seconds each frame pretends to last
};

/// Plays stages `firstStage` to `lastStage` (numbers from 1; stage n is slot n − 1; 0 and 0 mean
/// every slot) with the autoplayer on `engine`, whose start scene is already loaded. Each stage
/// is set up fresh through the stage manager's stored numbers, then played until it is cleared
/// (state `End` with no life left), failed (the failure flag or the failed panel), or out of
/// budget (failed). Writes one line per stage,
///   `autoplay: stage <n> level <level> <cleared|failed> shots <s> frames <f> game seconds <g.gg>`,
/// and closes with `autoplay summary: C cleared, F failed of N stages`. Returns the process exit
/// code: 0 only when every stage was cleared. Reasons (missing pieces, timeouts) go to the log.
int RunAutoplay(Engine& engine, int firstStage, int lastStage, std::ostream& out,
                const AutoplayLimits& limits = {});

}  // namespace sa::bot
