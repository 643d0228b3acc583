#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Screen.h"

namespace sa::app {

/// Everything the command line can ask of the game.
struct Options {
  bool headless = false;
  /// Run this many frames, then exit 0; with --autoplay the most frames the run may take.
  std::optional<std::uint64_t> frames;
  std::string dataDir;     ///< overrides both XDG folders when set
  std::string contentDir;  ///< content from another folder
  std::uint64_t seed = 1;
  bool checkContent = false;
  bool listComponents = false;  ///< print every component type content may name, with its fields; exit
  std::string screenshot;       ///< write the last frame as a PNG here
  /// With `screenshot`: play to this screen first; `frames` is then the most it may take.
  std::optional<Screen> screen;
  bool demoRender = false;
  bool autoplay = false;
  /// With --stages A-B: A (stage numbers start at 1; past the last slot they are the levels that
  /// replay slots at random, as the game goes on); 0 = not set. With --screen: the stage shown.
  int firstStage = 0;
  int lastStage = 0;
  bool startupTimes = false;  ///< offscreen in real time: log the start-up moments, exit at the title
  std::vector<std::string> arguments;  ///< the flags as given, for the first line of the log

  /// True when the options ask for work that needs no display: a headless autoplay run, a
  /// screenshot or start-up timing (both offscreen), or a content check.
  bool AsksForHeadlessJob() const { return autoplay || !screenshot.empty() || startupTimes || checkContent; }
};

/// What parsing decided: run with the options, or exit at once with a code (after --help,
/// --version, or a bad flag, whose message has already been printed).
struct ParseOutcome {
  Options options;
  std::optional<int> exitCode;
};

/// Parses the command line. An unknown or malformed flag prints the usage to stderr and asks
/// for exit code 2; --help and --version print to stdout and ask for 0.
ParseOutcome ParseCommandLine(int argc, const char* const* argv);

}  // namespace sa::app
