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
  std::optional<std::uint64_t> frames;  ///< run this many frames, then exit 0
  std::string dataDir;                  ///< overrides both XDG folders when set
  std::string contentDir;               ///< content from another folder
  std::uint64_t seed = 1;
  bool checkContent = false;
  std::string screenshot;  ///< write the last frame as a PNG here
  /// With `screenshot`: play to this screen first; `frames` is then the most it may take.
  std::optional<Screen> screen;
  bool demoRender = false;
  bool autoplay = false;
  /// With --stages A-B: A (stage numbers start at 1); 0 = not set. With --screen: the stage shown.
  int firstStage = 0;
  int lastStage = 0;
  bool startupTimes = false;  ///< offscreen in real time: log the start-up moments, exit at the title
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
