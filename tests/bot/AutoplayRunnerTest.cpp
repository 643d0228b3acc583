#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "aiming/PlayerController.h"
#include "bot/AutoplayRunner.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/base/Json.h"
#include "platform/time/EngineSystem.h"

#include "progress/Progress.h"
#include "support/SourceTree.h"
#include "ui/ShownScreen.h"

namespace sa::test {
namespace {

/// A hostile shot that finds the agent once, the first time a stage is in play: the agent's death
/// fails the attempt as it does in the game.
class Ambush final : public EngineSystem {
 public:
  explicit Ambush(Engine& engine) : engine(engine) { engine.AddSystem(*this); }
  ~Ambush() override { engine.RemoveSystem(*this); }
  void OnRender(const Time&) override {
    const GameController* game = GameController::Instance();
    const TargetManager* targets = TargetManager::Instance();
    // In play: a group is armed (the game scene also starts out in `Game` before its set-up).
    if (struck || !game || !targets || game->state != PlayerState::Game || targets->targetCount == 0) return;
    // Nothing moves while a tutorial card holds time, so nothing can strike then either.
    if (ShownScreen::Now().screen == UiScreen::TutorialCard) return;
    struck = true;
    PlayerController::Instance()->Death();
  }
  bool struck = false;

 private:
  Engine& engine;
};

class AutoplayRunnerTest : public GameRunFixture {
 protected:
  int Run(int first, int last, const bot::AutoplayLimits& limits = {}) {
    std::ostringstream text;
    const int code = bot::RunAutoplay(engine, first, last, text, limits);
    out = text.str();
    lines = LinesOf(out);
    return code;
  }
  /// The fields of stage line `index`, or an empty match when it is not a stage line.
  std::smatch Stage(std::size_t index) {
    std::smatch match;
    if (index < lines.size()) std::regex_match(lines[index], match, StageLine);
    return match;
  }
  /// The slots of the game scene's stage holder: the game has as many stages before it replays.
  static int SlotCount() {
    std::ifstream in(GameContentDir() + "/scenes/CarGame.json");
    const Json scene = Json::parse(in);
    for (const Json& object : scene["objects"]) {
      if (object.value("name", "") == "StageController") return static_cast<int>(object["children"].size());
    }
    ADD_FAILURE() << "no StageController in the game scene";
    return 0;
  }
  bool Logged(const std::string& part) const {
    return std::any_of(logLines.Lines().begin(), logLines.Lines().end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  int Stored(Progress::IntKey key) { return Progress(engine.Settings()).Get(key); }

  /// The summary line: the counts, then the frames and game seconds of the whole run, which
  /// hold at least those of its stages.
  void ExpectSummary(const std::string& line, int cleared, int failed, int stages) {
    static const std::regex summary(
        R"(autoplay summary: (\d+) cleared, (\d+) failed of (\d+) stages in (\d+) frames, (\d+\.\d\d) game seconds)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, summary)) << line;
    EXPECT_EQ(std::stoi(match[1]), cleared);
    EXPECT_EQ(std::stoi(match[2]), failed);
    EXPECT_EQ(std::stoi(match[3]), stages);
    std::uint64_t stageFrames = 0;
    double stageSeconds = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::smatch stage = Stage(i);
      if (stage.empty()) continue;
      stageFrames += std::stoull(stage[5]);
      stageSeconds += std::stod(stage[6]);
    }
    EXPECT_GE(std::stoull(match[4]), stageFrames) << line;
    EXPECT_GE(std::stod(match[5]) + 0.01, stageSeconds) << line;
  }

  std::string out;
  std::vector<std::string> lines;
};

TEST_F(AutoplayRunnerTest, PlaysFromTheTitleThroughTheClearedPanelsInOrder) {
  const int code = Run(1, 2);
  ASSERT_EQ(lines.size(), 3u) << out;
  for (int stage = 1; stage <= 2; ++stage) {
    const std::smatch match = Stage(static_cast<std::size_t>(stage - 1));
    ASSERT_FALSE(match.empty()) << lines[static_cast<std::size_t>(stage - 1)];
    EXPECT_EQ(std::stoi(match[1]), stage);
    EXPECT_EQ(std::stoi(match[2]), stage) << "stage n is level n on a first pass";
    EXPECT_EQ(match[3], "cleared");
    EXPECT_GE(std::stoi(match[4]), 1);
    EXPECT_GT(std::stoi(match[5]), 0);
    EXPECT_GT(std::stod(match[6]), 0);
  }
  ExpectSummary(lines[2], 2, 0, 2);
  EXPECT_EQ(code, 0);
  // Only the cleared panel's next control pays the reward and moves on: the game itself went
  // to the third stage, and stored it with the money.
  const StageManager& stages = *StageManager::Instance();
  EXPECT_EQ(stages.currentStageNumber, 2);
  EXPECT_EQ(stages.totalStageNumber, 3);
  EXPECT_EQ(GameController::Instance()->state, PlayerState::Menu);
  EXPECT_EQ(Stored(Progress::TotalStageNumber), 3);
  EXPECT_EQ(Stored(Progress::CurrentStageNumber), 2);
  const int money = Stored(Progress::Money);
  EXPECT_GE(money, 20) << "at least 10 a life over two stages";
  EXPECT_TRUE(Logged("autoplay: stored after stage 2: level 3, money " + std::to_string(money)));
}

TEST_F(AutoplayRunnerTest, ALaterFirstStageIsStoredAsTheSavedPlaceBeforeTheTitle) {
  const int code = Run(2, 2);
  ASSERT_EQ(lines.size(), 2u) << out;
  const std::smatch match = Stage(0);
  ASSERT_FALSE(match.empty()) << lines[0];
  EXPECT_EQ(match[1], "2");
  EXPECT_EQ(match[2], "2");
  EXPECT_EQ(match[3], "cleared");
  ExpectSummary(lines[1], 1, 0, 1);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Logged("stage: slot 1 set up; waiting in MenuWait")) << "the game itself started at slot 1";
  EXPECT_EQ(Stored(Progress::TotalStageNumber), 3);
}

TEST_F(AutoplayRunnerTest, AFailedAttemptIsRetriedFromTheFailedPanel) {
  Ambush ambush(engine);
  const int code = Run(1, 1);
  ASSERT_TRUE(ambush.struck);
  ASSERT_EQ(lines.size(), 2u) << out;
  const std::smatch match = Stage(0);
  ASSERT_FALSE(match.empty()) << lines[0];
  EXPECT_EQ(match[3], "cleared");
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Logged("autoplay: stage 1 failed on attempt 1; retrying from the failed panel"));
  EXPECT_EQ(Stored(Progress::TotalStageNumber), 2);
}

/// A way for the first stage to fail for good.
struct Failure {
  std::string name;
  bot::AutoplayLimits limits;
  bool ambush = false;
  std::string reason;  ///< what the log says
  friend void PrintTo(const Failure& failure, std::ostream* os) { *os << failure.name; }
};

class FailedRunTest : public AutoplayRunnerTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedRunTest, EndsTheRunAndReportsTheStagesAfterItUnplayed) {
  std::unique_ptr<Ambush> ambush;
  if (GetParam().ambush) ambush = std::make_unique<Ambush>(engine);
  const int code = Run(1, 2, GetParam().limits);
  ASSERT_EQ(lines.size(), 3u) << out;
  const std::smatch first = Stage(0);
  ASSERT_FALSE(first.empty()) << lines[0];
  EXPECT_EQ(first[1], "1");
  EXPECT_EQ(first[3], "failed");
  EXPECT_GT(std::stoi(first[5]), 0) << "it was played";
  EXPECT_EQ(lines[1], "autoplay: stage 2 level 2 failed shots 0 frames 0 game seconds 0.00");
  ExpectSummary(lines[2], 0, 2, 2);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(Logged(GetParam().reason));
  EXPECT_TRUE(Logged("autoplay: stage 2 was not reached"));
  EXPECT_EQ(Stored(Progress::TotalStageNumber), 1) << "nothing was cleared";
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedRunTest,
                         ::testing::Values(Failure{"OutOfTime",
                                                   {.stageGameSeconds = 0.5},
                                                   false,
                                                   "autoplay: stage 1 ran out of time"},
                                           Failure{"NoAttemptLeft",
                                                   {.attempts = 1},
                                                   true,
                                                   "autoplay: stage 1 failed on attempt 1; no attempt left"}),
                         [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

// Past the last slot the levels go on as the game goes on after its sixteenth: on a slot of the
// random replay, from 10 on.
TEST_F(AutoplayRunnerTest, AStageBeyondTheLastSlotIsALevelOnAReplaySlot) {
  const int beyond = SlotCount() + 1;
  ASSERT_GT(beyond, 16);
  const int code = Run(beyond, beyond);
  ASSERT_EQ(lines.size(), 2u) << out;
  const std::smatch match = Stage(0);
  ASSERT_FALSE(match.empty()) << lines[0];
  EXPECT_EQ(match[1], std::to_string(beyond));
  EXPECT_EQ(match[2], std::to_string(beyond));
  EXPECT_EQ(match[3], "cleared");
  ExpectSummary(lines[1], 1, 0, 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Stored(Progress::TotalStageNumber), beyond + 1);
  const int slot = Stored(Progress::CurrentStageNumber);
  EXPECT_GE(slot, 10);
  EXPECT_LT(slot, 16);
}

// --frames bounds the whole run: it stops where it is and reports what is left unplayed.
TEST_F(AutoplayRunnerTest, TheRunsFrameBoundStopsIt) {
  const int code = Run(1, 2, {.runFrames = 200});
  ASSERT_EQ(lines.size(), 3u) << out;
  EXPECT_EQ(Stage(0)[3], "failed");
  EXPECT_EQ(lines[1], "autoplay: stage 2 level 2 failed shots 0 frames 0 game seconds 0.00");
  EXPECT_NE(lines[2].find(" in 200 frames, "), std::string::npos) << lines[2];
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(Logged("autoplay: stopped after 200 frames (--frames)"));
}

}  // namespace
}  // namespace sa::test
