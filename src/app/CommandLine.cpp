/*
 * Turns the argument vector into an Options value, or into an exit code when the run should end at
 * once. Each flag is bound to a variable and a validator, so malformed values are rejected while
 * CLI11 parses. Rules that span several flags are tested after the parse, inside the same try
 * block, so their errors take the same path as CLI11's own. Values that need a "was it given" test
 * or a conversion go through locals first.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <limits>
#include <regex>

#include "app/Version.h"

namespace sa::app {
namespace {

// Used in the error text only; the limit itself comes from the four digits the pattern in
// StageRange accepts, so change both together.
constexpr int MaxStage = 9999;

/// Digits only, and no more than `max` (which also keeps it within the value's type).
CLI::Validator WholeNumber(std::uint64_t max = std::numeric_limits<std::uint64_t>::max()) {
  return CLI::Validator(
      [max](const std::string& text) -> std::string {
        // from_chars takes no leading space or sign for an unsigned type, so "-5" and "+5" stop at
        // the first character, and "12x" stops before the x.
        std::uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // Too many digits still form a whole number, so out_of_range passes here and gets the
        // message about the limit below.
        if (text.empty() || stop != end || (error != std::errc{} && error != std::errc::result_out_of_range))
          return "expected a whole number, not '" + text + "'";
        // On overflow from_chars leaves value at 0, so comparing with max alone would let the
        // number through.
        if (error == std::errc::result_out_of_range || value > max)
          return "expected a whole number up to " + std::to_string(max) + ", not " + text;
        return {};
      },
      "");
}

CLI::Validator StageRange() {
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        static const std::regex range(R"(^([0-9]{1,4})(?:-([0-9]{1,4}))?$)");
        std::smatch match;
        if (std::regex_match(text, match, range)) {
          // At most four digits reach stoi, so it cannot overflow. "7" gives first = last = 7;
          // "16-11" matches the pattern but fails the order test, as "0" fails the lower bound.
          const int first = std::stoi(match[1].str());
          const int last = match[2].matched ? std::stoi(match[2].str()) : first;
          if (first >= 1 && last >= first) return {};
        }
        return "expected A or A-B with 1 <= A <= B <= " + std::to_string(MaxStage) + " (e.g. 1-16), not '" +
               text + "'";
      },
      "");
}

// Only the option's value name after each flag: none of the library's own markup of types,
// ranges and dependencies, which the descriptions say in words.
class UsageFormatter : public CLI::Formatter {
 public:
  // A flag with no option text gets no suffix; --frames, with the text N, is listed with " N"
  // after it.
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_option_text().empty() ? "" : " " + option->get_option_text();
  }
};

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  ParseOutcome outcome;
  Options& options = outcome.options;
  // Starts at 1 to skip the program name, and copies before parsing so the list holds the flags
  // exactly as typed.
  for (int i = 1; i < argc; ++i) options.arguments.emplace_back(argv[i]);
  CLI::App cli{"Silent Arc: draw the bullet's flight with the mouse; it curls around walls to its target.",
               "silent-arc"};
  auto formatter = std::make_shared<UsageFormatter>();
  formatter->column_width(26);
  cli.formatter(formatter);
  cli.set_help_flag("-h,--help", "Print this usage and exit");
  cli.set_version_flag("--version", std::string("silent-arc ") + VersionText, "Print the version and exit");
  // CLI11 keeps references to these locals and to the fields of options, so they must all outlive
  // the parse call.
  std::uint64_t frames = 0;
  std::string stages;
  std::string screen;
  const std::vector<std::string> screenNames = ScreenNameList();

  cli.add_flag("--headless", options.headless, "Run without a window or audio device");
  auto* framesOption =
      cli.add_option("--frames", frames,
                     "Run N frames (1 to 1000000000), then exit 0; with --autoplay, the most frames the run "
                     "may take; with --screen, the most it may take to get there")
          ->option_text("N")
          ->check(WholeNumber())
          ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1000000000}).description(""));
  auto* dataDirOption =
      cli.add_option("--data-dir", options.dataDir, "Keep progress, settings and logs in DIR")
          ->option_text("DIR");
  cli.add_option("--content-dir", options.contentDir, "Read content from DIR")
      ->option_text("DIR")
      ->check(CLI::ExistingDirectory.description(""));
  cli.add_option("--seed", options.seed, "Seed of the random source (a whole number, 0 or more)")
      ->option_text("N")
      ->check(WholeNumber());
  cli.add_flag("--check-content", options.checkContent, "Validate every content file; exit 1 on any problem");
  cli.add_flag("--list-components", options.listComponents,
               "Print every component type content may name, with each field's type and default; exit");
  auto* screenshotOption = cli.add_option("--screenshot", options.screenshot,
                                          "Render offscreen and write the last frame as a PNG to FILE")
                               ->option_text("FILE");
  // Giving --screen without --screenshot is a parse error and ends with code 2.
  auto* screenOption =
      cli.add_option("--screen", screen, "With --screenshot: play to screen S first (" + ScreenNames() + ")")
          ->option_text("S")
          ->check(CLI::IsMember(screenNames).description(""))
          ->needs(screenshotOption);
  cli.add_flag("--demo-render", options.demoRender, "Show a scene with every element of the renderer");
  auto* autoplayOption =
      cli.add_flag("--autoplay", options.autoplay,
                   "Let the built-in autoplayer play: in a window, or with --headless the stages "
                   "of --stages unattended");
  cli.add_flag("--startup-times", options.startupTimes,
               "Render offscreen in real time; log when the first frame is drawn and when the title "
               "accepts input (milliseconds since the process started); exit then");
  auto* stagesOption = cli.add_option("--stages", stages,
                                      "With --autoplay: play stages A to B (e.g. 1-16; after the last stage "
                                      "the levels replay stages 11 to 16 at random); with --screen: the "
                                      "stage shown")
                           ->option_text("A-B")
                           ->check(StageRange());
  cli.footer(
      "Exit codes: 0 done; 1 a failure (content, autoplay, screenshot); 2 a bad flag; 3 no display "
      "for a window.");
  try {
    cli.parse(argc, argv);
    // Copied only when given: an empty options.frames lets each kind of run choose its own
    // default.
    if (framesOption->count() > 0) options.frames = frames;
    // An empty folder name would fall back to the player's real folder without a word.
    if (dataDirOption->count() > 0 && options.dataDir.empty())
      throw CLI::ValidationError("--data-dir", "expected a folder, not an empty name");
    if (stagesOption->count() > 0) {
      // Tested by hand because needs() would demand both flags, while either one is enough here.
      if (autoplayOption->count() == 0 && screenOption->count() == 0) {
        throw CLI::ValidationError("--stages",
                                   "is used only with --autoplay or with --screenshot FILE --screen S");
      }
      // StageRange has already accepted the text, so stoi cannot throw. "1-16" has its dash at 1
      // and yields 1 and 16; "7" has none and yields 7 for both.
      const std::size_t dash = stages.find('-');
      options.firstStage = std::stoi(stages.substr(0, dash));
      options.lastStage = dash == std::string::npos ? options.firstStage : std::stoi(stages.substr(dash + 1));
    }
    if (screenOption->count() > 0) options.screen = ParseScreen(screen);
  } catch (const CLI::CallForHelp&) {
    // The help and version exceptions derive from ParseError, so their handlers must stay ahead of
    // that one, or --help would exit with 2.
    std::cout << cli.help();
    outcome.exitCode = 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << "silent-arc " << VersionText << "\n";
    outcome.exitCode = 0;
  } catch (const CLI::ParseError& error) {
    // Also receives the ValidationErrors thrown above, since that type derives from ParseError.
    std::cerr << "silent-arc: " << error.what() << "\n"
              << "Run silent-arc --help for the flags.\n";
    outcome.exitCode = 2;
  }
  // After a successful parse exitCode is still empty, which tells the caller to go on and run.
  return outcome;
}

}  // namespace sa::app
