/*
 * Checks how ParseCommandLine turns arguments into an exit code, printed text and an Options
 * value. Parse runs it with stdout and stderr captured and returns all three results together, and
 * the tests compare the ones they need. An empty exitCode means the program should go on and run;
 * 0 follows --help and --version, and 2 a refused command line. The table test covers accepted and
 * refused input, the usage test the text of --help, and the last test the values stored in
 * Options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace sa::app {
namespace {

// The results of one parse, kept together so that a failed check can print the stderr text beside
// the flags.
struct Parsed {
  ParseOutcome outcome;
  std::string out;
  std::string err;
};

// Puts the program name in front, as a real argv has it, so a row lists just the flags:
// {"--frames", "abc"} reaches the parser with a count of 3. Both captures are ended before
// returning, since googletest allows one running capture per stream.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "silent-arc");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Parsed parsed{ParseCommandLine(static_cast<int>(args.size()), args.data())};
  parsed.out = testing::internal::GetCapturedStdout();
  parsed.err = testing::internal::GetCapturedStderr();
  return parsed;
}

// Names a row in failure messages: {"--frames", "0"} gives "--frames 0", and a row without flags
// gives "(none)".
std::string Joined(const std::vector<const char*>& args) {
  std::string text;
  for (const char* arg : args) text += std::string(text.empty() ? "" : " ") + arg;
  return text.empty() ? "(none)" : text;
}

// Each row: the flags, the exit code parsing asks for (none: run), and a piece of what it prints
// to stderr (the reason a person reads).
TEST(CommandLine, EveryFlagMeansOneThing) {
  struct Case {
    std::vector<const char*> args;
    std::optional<int> exitCode;
    // An empty string is found in any text, so a row that leaves this out checks just the exit
    // code.
    const char* says = "";
  };
  // Limits are tried on both sides: --frames takes 1000000000 but not 1000000001, and --seed takes
  // 18446744073709551615, the largest unsigned 64-bit value, but not the number after it.
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--unknown"}, 2, "--unknown"},
      {{"stray"}, 2, "stray"},
      {{"--frames"}, 2, "--frames"},
      {{"--frames", "abc"}, 2, "--frames: expected a whole number"},
      {{"--frames", "zero"}, 2, "expected a whole number"},
      {{"--frames", "1.5"}, 2, "expected a whole number"},
      {{"--frames", "-3"}, 2, "expected a whole number"},
      {{"--frames", "0"}, 2, "not in range 1 to 1000000000"},
      {{"--frames", "1000000001"}, 2, "not in range 1 to 1000000000"},
      {{"--frames", "1000000000"}, std::nullopt},
      {{"--seed", "x"}, 2, "--seed: expected a whole number"},
      {{"--seed", "-1"}, 2, "--seed: expected a whole number"},
      {{"--seed", "18446744073709551616"}, 2, "up to 18446744073709551615"},
      {{"--seed", "18446744073709551615"}, std::nullopt},
      {{"--seed", "0"}, std::nullopt},
      {{"--stages", "1-3"}, 2, "--stages: is used only with --autoplay or with --screenshot FILE --screen S"},
      {{"--headless", "--stages", "1-3"}, 2, "is used only with --autoplay"},
      {{"--screenshot", "a.png", "--stages", "2"}, 2, "is used only with --autoplay"},
      {{"--autoplay", "--stages", "16-1"}, 2, "--stages: expected A or A-B"},
      {{"--autoplay", "--stages", "0-3"}, 2, "expected A or A-B"},
      {{"--autoplay", "--stages", "a-b"}, 2, "expected A or A-B"},
      {{"--autoplay", "--stages", "1-10000"}, 2, "expected A or A-B"},
      {{"--autoplay", "--stages", "1-20"}, std::nullopt},
      {{"--screenshot", "a.png", "--screen", "pause", "--stages", "4"}, std::nullopt},
      {{"--screenshot", "a.png", "--screen", "victory", "--stages", "16"}, std::nullopt},
      {{"--screenshot", "a.png", "--screen", "tutorial"}, std::nullopt},
      {{"--screenshot", "a.png", "--screen", "lastshot", "--stages", "1"}, std::nullopt},
      {{"--screenshot", "a.png", "--screen", "blast", "--stages", "1"}, std::nullopt},
      {{"--screen", "title"}, 2, "--screen requires --screenshot"},
      {{"--screenshot", "a.png", "--screen", "nowhere"}, 2, "nowhere not in {title,stroke"},
      {{"--content-dir", "/no/such/folder"}, 2, "--content-dir"},
      {{"--data-dir", ""}, 2, "--data-dir: expected a folder, not an empty name"},
      {{"--list-components"}, std::nullopt},
      {{"--list-components", "extra"}, 2, "extra"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.outcome.exitCode, c.exitCode) << Joined(c.args) << ": " << parsed.err;
    EXPECT_NE(parsed.err.find(c.says), std::string::npos) << Joined(c.args) << ": " << parsed.err;
    if (c.exitCode == 2) {
      EXPECT_TRUE(parsed.err.starts_with("silent-arc: ")) << Joined(c.args);
    }
  }
}

// The usage names each flag's value in words, without the library's markup of types and checks.
TEST(CommandLine, UsageHasNoLibraryMarkup) {
  const Parsed parsed = Parse({"--help"});
  ASSERT_EQ(parsed.outcome.exitCode, 0);
  for (const char* markup : {"UINT", "TEXT", "Needs:", "in [", "Excludes", ":DIR"}) {
    EXPECT_EQ(parsed.out.find(markup), std::string::npos) << markup << " in\n" << parsed.out;
  }
  // The blank after the value's name is part of the match, so "--frames N " is not found if the
  // name runs on into other text.
  for (const char* shown :
       {"--frames N ", "--stages A-B ", "--screen S ", "--data-dir DIR ", "Exit codes:"}) {
    EXPECT_NE(parsed.out.find(shown), std::string::npos) << shown << " not in\n" << parsed.out;
  }
}

TEST(CommandLine, ReadsEveryOption) {
  // The outcome is kept in a variable because o below refers into it; the Parsed it comes from is
  // gone at the end of this statement.
  ParseOutcome outcome = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--seed", "9",
                                "--autoplay", "--stages", "1-16", "--screenshot", "shot.png"})
                             .outcome;
  // Fails for exit code 0 too, since any value here means the program should stop.
  ASSERT_FALSE(outcome.exitCode);
  const Options& o = outcome.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 9u);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.firstStage, 1);
  EXPECT_EQ(o.lastStage, 16);
  EXPECT_EQ(o.screenshot, "shot.png");
  // Flags and values count separately, without the program name: seven flags, five of them with a
  // value, make 12.
  EXPECT_EQ(o.arguments.size(), 12u);
  EXPECT_EQ(o.arguments.front(), "--headless");
  // A single number sets both ends of the range.
  const Options single = Parse({"--autoplay", "--stages", "5"}).outcome.options;
  EXPECT_EQ(single.firstStage, 5);
  EXPECT_EQ(single.lastStage, 5);
  EXPECT_EQ(Parse({"--autoplay", "--stages", "3-20"}).outcome.options.lastStage, 20);
  EXPECT_TRUE(Parse({"--list-components"}).outcome.options.listComponents);
  EXPECT_FALSE(o.listComponents);
}

}  // namespace
}  // namespace sa::app
