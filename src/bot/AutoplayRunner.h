#pragma once
#include <cstdint>
#include <iosfwd>

namespace sa {
class Engine;
class SettingsStore;
}  // namespace sa

namespace sa::bot {

/// Budgets of an autoplay run.
struct AutoplayLimits {
  double stageGameSeconds = 60;        ///< an attempt not decided within this much game time fails the stage
  std::uint64_t stageFrames = 20000;   ///< nor within this many frames (time can stand still)
  std::uint64_t startupFrames = 3600;  ///< frames the game scene may take to come up
  std::uint64_t titleFrames = 300;     ///< frames the title may take to be left
  std::uint64_t panelFrames = 1800;    ///< frames a result panel may take to lead on (cleared: to the
                                       ///< next stage, through the new-agent panel; failed: back to play)
  int attempts = 3;               ///< tries a stage gets: the first and the retries from the failed panel
  double realDelta = 1.0 / 60.0;  ///< real seconds each frame pretends to last
  std::uint64_t runFrames = 0;    ///< the most frames the whole run may take; 0: no bound
};

/// Sets the stored progress to stage `stage` (numbers from 1), as a saved game at that stage would
/// have it: slot `stage` − 1 and level `stage`. Past the last slot the game itself wraps the slot
/// to a random one of its replay slots when it reads it. Writes nothing when the store already
/// says so; returns whether it wrote.
bool StoreStartingStage(SettingsStore& settings, int stage);

/// Plays stages `firstStage` to `lastStage` (numbers from 1; stage n is slot n − 1 and, on a first
/// pass, level n; past the last slot, level n on a slot the game replays at random, as it goes on
/// after its last stage; 0 and 0 mean every slot from 1) with the autoplayer on `engine`, whose start
/// scene is loaded and has not run yet. It plays as a player would, from the title on: the
/// autoplayer presses the title's start control, plays each stage, and goes on through the panels'
/// controls (the cleared panel's next, the new-agent panel's free or decline control, the failed
/// panel's retry); the runner itself only watches and reports. When `firstStage` is above 1 the
/// stored progress is set to that stage before the game reads it, as a saved game would have it.
///
/// A stage is cleared when the game reaches `End` with no life left and then leads on to the next
/// stage; failed when every attempt failed or ran out of budget. A failed stage, or a panel that
/// leads nowhere, ends the run: the stages after it are reported failed unplayed. Writes one line
/// per stage once the game has moved past it,
///   `autoplay: stage <n> level <level> <cleared|failed> shots <s> frames <f> game seconds <g.gg>`,
/// (shots, frames and game seconds from the stage's set-up to its clear or its last failure, over
/// every attempt) and closes with
///   `autoplay summary: C cleared, F failed of N stages in <f> frames, <g.gg> game seconds`
/// (frames and game seconds of the whole run, from its first frame to its last). A run that uses
/// up `limits.runFrames` stops where it is. Returns the process exit code: 0 only when every stage
/// was cleared. Reasons (missing pieces, timeouts,
/// retries) and the stored level and money after each clear go to the log.
int RunAutoplay(Engine& engine, int firstStage, int lastStage, std::ostream& out,
                const AutoplayLimits& limits = {});

}  // namespace sa::bot
