#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <regex>

#include "app/Version.h"

namespace sa::app {
namespace {

bool ParseStageRange(const std::string& text, Options& options) {
  static const std::regex range(R"(^([0-9]{1,4})(?:-([0-9]{1,4}))?$)");
  std::smatch match;
  if (!std::regex_match(text, match, range)) return false;
  options.firstStage = std::stoi(match[1].str());
  options.lastStage = match[2].matched ? std::stoi(match[2].str()) : options.firstStage;
  return options.firstStage >= 1 && options.lastStage >= options.firstStage;
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  ParseOutcome outcome;
  Options& options = outcome.options;
  CLI::App cli{"Silent Arc: draw the bullet's flight with the mouse; it curls around walls to its target.",
               "silent-arc"};
  cli.set_version_flag("--version", std::string("silent-arc ") + VersionText);
  std::uint64_t frames = 0;
  std::string stages;
  std::string screen;
  cli.add_flag("--headless", options.headless, "Run without a window or audio device");
  auto* framesOption = cli.add_option("--frames", frames, "Run N frames, then exit 0")
                           ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1000000000}));
  cli.add_option("--data-dir", options.dataDir, "Keep progress, settings and logs in DIR");
  cli.add_option("--content-dir", options.contentDir, "Read content from DIR")->check(CLI::ExistingDirectory);
  cli.add_option("--seed", options.seed, "Seed of the random source");
  cli.add_flag("--check-content", options.checkContent, "Validate every content file; exit 1 on any problem");
  auto* screenshotOption =
      cli.add_option("--screenshot", options.screenshot, "Write the last frame as a PNG to FILE");
  auto* screenOption =
      cli.add_option("--screen", screen,
                     "With --screenshot: play to this screen first (" + ScreenNames() +
                         "); --frames N is then the most frames it may take, --stages N the stage")
          ->needs(screenshotOption);
  cli.add_flag("--demo-render", options.demoRender, "Show a scene with every element of the renderer");
  cli.add_flag("--autoplay", options.autoplay, "Let the built-in autoplayer play");
  cli.add_flag("--startup-times", options.startupTimes,
               "Render offscreen in real time; log when the first frame is drawn and when the title "
               "accepts input (milliseconds since the process started); exit then");
  auto* stagesOption = cli.add_option(
      "--stages", stages, "With --autoplay: play stages A to B (e.g. 1-16); with --screen: stage A");
  try {
    cli.parse(argc, argv);
    if (framesOption->count() > 0) options.frames = frames;
    if (stagesOption->count() > 0 && !ParseStageRange(stages, options)) {
      throw CLI::ValidationError("--stages", "expected A-B with 1 <= A <= B, e.g. 1-16");
    }
    if (screenOption->count() > 0) {
      options.screen = ParseScreen(screen);
      if (!options.screen) throw CLI::ValidationError("--screen", "expected one of " + ScreenNames());
    }
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    outcome.exitCode = 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << "silent-arc " << VersionText << "\n";
    outcome.exitCode = 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "silent-arc: " << error.what() << "\n\n" << cli.help();
    outcome.exitCode = 2;
  }
  return outcome;
}

}  // namespace sa::app
