/*
 * Runs the autoplay loop over a range of stages and checks its printed report, its exit code and
 * its log. One fixture uses an agent that shoots and clears the stages, the other an agent that
 * cannot, so both outcomes are covered. The report is one line per stage followed by a summary,
 * and a single failed stage makes the exit code 1.
 */
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "bot/AutoplayRunner.h"

namespace sa::test {
namespace {

// The line ends are dropped, and a final line end does not add an empty entry, so the size equals
// the number of printed lines.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The groups are stage, level, outcome, shots, frames and game seconds with two decimals. It is
// used with regex_match, so a line with anything extra before or after fails.
const std::regex StageLine(
    R"(autoplay: stage (\d+) level (\d+) (cleared|failed) shots (\d+) frames (\d+) game seconds (\d+\.\d\d))");

class ShootingRunnerTest : public BotFixture {
 protected:
  ShootingRunnerTest() : BotFixture(AgentKind::Shooting) {}
};

TEST_F(ShootingRunnerTest, PlaysEachStageFreshAndReportsItCleared) {
  PlaceStage(1, "OneGroup");
  LoadAimingGame();
  std::ostringstream out;
  const int code = bot::RunAutoplay(engine, 1, 2, out, {.stageGameSeconds = 20});
  const std::vector<std::string> lines = LinesOf(out.str());
  ASSERT_EQ(lines.size(), 3u) << out.str();
  for (int stage = 1; stage <= 2; ++stage) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(stage - 1)], match, StageLine)) << lines[0];
    EXPECT_EQ(std::stoi(match[1]), stage);
    EXPECT_EQ(std::stoi(match[2]), stage) << "stage n is level n on a fresh run";
    EXPECT_EQ(match[3], "cleared");
    EXPECT_EQ(std::stoi(match[4]), 1) << "one shot around the wall does it";
    EXPECT_GT(std::stoi(match[5]), 0);
    EXPECT_GT(std::stod(match[6]), 0);
  }
  EXPECT_EQ(lines[2], "autoplay summary: 2 cleared, 0 failed of 2 stages");
  EXPECT_EQ(code, 0);
  // Stage numbers in the report start at 1 but the stored number starts at 0, so after stage 2 it
  // is 1.
  EXPECT_EQ(Stages().currentStageNumber, 1);
}

class RecordingRunnerTest : public BotFixture {};

TEST_F(RecordingRunnerTest, AStageNotClearedInTimeOrMissingFailsAndTheRunFails) {
  LoadAimingGame();
  std::ostringstream out;
  // The agent here fires nothing, so the target never falls; slot 16 does not exist.
  const int code = bot::RunAutoplay(engine, 1, 1, out, {.stageGameSeconds = 3});
  std::ostringstream missing;
  // Stage 17 would be slot 16, one past the last. It is still reported as a failed stage with zero
  // counts rather than left out.
  const int missingCode = bot::RunAutoplay(engine, 17, 17, missing);

  const std::vector<std::string> lines = LinesOf(out.str());
  ASSERT_EQ(lines.size(), 2u) << out.str();
  std::smatch match;
  ASSERT_TRUE(std::regex_match(lines[0], match, StageLine)) << lines[0];
  EXPECT_EQ(match[3], "failed");
  EXPECT_GE(std::stoi(match[4]), 1) << "it kept shooting";
  // The stage ends at the first check at or after the 3-second limit, so the time may run slightly
  // over but not under.
  EXPECT_GE(std::stod(match[6]), 3.0);
  EXPECT_EQ(lines[1], "autoplay summary: 0 cleared, 1 failed of 1 stages");
  EXPECT_EQ(code, 1);

  EXPECT_EQ(missing.str(),
            "autoplay: stage 17 level 17 failed shots 0 frames 0 game seconds 0.00\n"
            "autoplay summary: 0 cleared, 1 failed of 1 stages\n");
  EXPECT_EQ(missingCode, 1);
  EXPECT_TRUE(logLines.Contains("autoplay: stage 17 does not exist; the game has 16 slots"));
}

}  // namespace
}  // namespace sa::test
