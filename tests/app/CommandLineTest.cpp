/*
 * Runs the command-line parser on short argument lists and checks the exit code it asks for and
 * the options it fills in. The tests go through one helper that supplies the program name and
 * keeps the parser's output out of the test log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace sa::app {
namespace {

ParseOutcome Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "silent-arc");
  // Reading the captured text back is what ends the capture; the text itself is dropped.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ParseOutcome outcome = ParseCommandLine(static_cast<int>(args.size()), args.data());
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(CommandLine, ExitCodesForHelpVersionAndBadFlags) {
  struct Case {
    std::vector<const char*> args;
    std::optional<int> exitCode;
  };
  // No exit code means the program goes on to run, 0 that a request such as help is done, and 2
  // that an argument is bad.
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--unknown"}, 2},
      {{"--frames"}, 2},
      {{"--frames", "zero"}, 2},
      {{"--frames", "0"}, 2},
      {{"--frames", "-3"}, 2},
      {{"--seed", "x"}, 2},
      {{"--stages", "16-1"}, 2},
      {{"--stages", "0-3"}, 2},
      {{"--stages", "a-b"}, 2},
      {{"--content-dir", "/no/such/folder"}, 2},
      {{"stray"}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.args).exitCode, c.exitCode) << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

TEST(CommandLine, ReadsEveryOption) {
  ParseOutcome outcome = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--seed", "9",
                                "--autoplay", "--stages", "1-16", "--screenshot", "shot.png"});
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
  // A single number without a dash is accepted too.
  EXPECT_EQ(Parse({"--stages", "5"}).options.lastStage, 5);
}

}  // namespace
}  // namespace sa::app
