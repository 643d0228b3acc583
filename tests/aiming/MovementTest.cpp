/*
 * Moves the agent by run, window leap and hop, and the vehicle by its two drives, then checks
 * durations, end positions, game state and what each movement ends or restores. The tests advance
 * the engine frame by frame through the fixture and measure durations in game time, so slowed time
 * does not change the expected figures. Arrival lambdas count their calls, which shows both when a
 * movement ends and that it reports only once. StartRange() has to run before the agent, its hands
 * or the vehicle are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aiming/CurveShotHelper.h"
#include "camera/CameraTimeLineController.h"
#include "core/Utility.h"
#include "platform/base/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/components/LineRenderer.h"
#include "stages/WindowController.h"
#include "support/AgentFixture.h"

namespace sa::test {
namespace {

enum class Run { OnePoint, Points, SpeedBased };

struct RunCase {
  const char* name;
  Run run;
  float argument;          ///< duration (s) or speed (units/s)
  float footstepInterval;  ///< game seconds
  bool agentStateReset;    ///< the agent's own state becomes `IDLE`
};

class RunTest : public AgentFixture, public ::testing::WithParamInterface<RunCase> {};

// The agent starts at z = -4, so the straight path to z = 2 is 6 units long and the cornered one
// is 3 units forward plus 3 sideways. Covering 6 units in 1.5 s means 4 units per second, the
// speed given to the third case, so all three can share the same timing checks.
TEST_P(RunTest, TheAgentRunsSixUnitsInOneAndAHalfSecondsWithFootstepsUntilArrival) {
  const RunCase& run = GetParam();
  StartRange();
  // A shot still in flight when the agent sets off.
  SetPath({{1, GunHeight, -4}, {8, GunHeight, -4}});
  Player().Fire();
  GameObject& shot = Shot();
  // Set by hand so that the check after the move can tell a reset from a state left alone: the two
  // timed runs must turn it into IDLE, while the speed-based one must keep FIRE.
  Player().state = STATE::FIRE;

  int arrivals = 0;
  auto handler = [&arrivals] { ++arrivals; };
  const Vec3 goal{0, 0, 2};
  const std::vector<Vec3> corner{{0, 0, -1}, {3, 0, -1}};
  const double start = GameTime();
  switch (run.run) {
    case Run::OnePoint:
      Hands().MovePlayer(goal, handler, run.argument);
      break;
    case Run::Points:
      Hands().MovePlayer(corner, handler, run.argument);
      break;
    case Run::SpeedBased:
      Hands().MovePlayerToSpeedBased(goal, handler, run.argument);
      break;
  }
  EXPECT_EQ(Game().state, PlayerState::Move);
  EXPECT_EQ(Player().state, run.agentStateReset ? STATE::IDLE : STATE::FIRE);
  // Footsteps follow game time, so they stretch in slow motion.
  Utility::SetTimeScale(0.5f);

  // At half speed a 60 fps frame adds 1/120 s of game time, so 0.75 s takes 90 frames. The 1e-6
  // absorbs rounding in the summed time: one extra frame would carry the agent 4 / 120 = 0.033
  // units further, beyond the 0.02 allowed below.
  FramesWhile([&] { return GameTime() - start < 0.75 - 1e-6; });
  // Both paths are 6 units long and pass (0, 0, -1) after 3 of them.
  EXPECT_NEAR(glm::distance(Player().GetTransform().Position(), Vec3{0, 0, -1}), 0, 0.02f)
      << "4 units per second";
  EXPECT_EQ(Game().state, PlayerState::Move);
  EXPECT_EQ(arrivals, 0);

  FramesWhile([&] { return arrivals == 0; }, 600);
  EXPECT_NEAR(GameTime() - start, 1.5, 0.5 / 60 + 1e-4);
  EXPECT_EQ(arrivals, 1);
  const Vec3 end = run.run == Run::Points ? corner.back() : goal;
  EXPECT_TRUE(math::ApproxEqual(Player().GetTransform().Position(), end));
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_TRUE(Player().playerBullet.empty()) << "bullets collected on arrival";
  EXPECT_FALSE(shot.ActiveSelf());

  const auto steps = Sounds("Walk");
  // One footstep sounds at the start and one more after each full interval: 1.5 / 0.35 = 4.28
  // gives 4 + 1 = 5 steps, and 1.5 / 0.4 = 3.75 gives 3 + 1 = 4.
  const int expectedSteps = static_cast<int>(1.5f / run.footstepInterval) + 1;
  ASSERT_EQ(static_cast<int>(steps.size()), expectedSteps);
  bool pitchVaries = false;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_FLOAT_EQ(steps[i].volume, PlayerAnimatorController::WalkVolume);
    EXPECT_GE(steps[i].pitch, PlayerAnimatorController::WalkPitchMin);
    EXPECT_LE(steps[i].pitch, PlayerAnimatorController::WalkPitchMax);
    if (i == 0) continue;
    // Each step is compared with the first one only, so a single different pitch is enough.
    pitchVaries = pitchVaries || steps[i].pitch != steps[0].pitch;
    EXPECT_NEAR(steps[i].gameTime - steps[i - 1].gameTime, run.footstepInterval, 0.5 / 60 + 1e-4);
  }
  EXPECT_TRUE(pitchVaries);
  Seconds(2);
  EXPECT_EQ(Sounds("Walk").size(), steps.size()) << "footsteps stop on arrival";
  EXPECT_EQ(arrivals, 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunTest,
                         ::testing::Values(RunCase{"OnePointInTime", Run::OnePoint, 1.5f, 0.35f, true},
                                           RunCase{"PointsInTime", Run::Points, 1.5f, 0.35f, true},
                                           RunCase{"AtSpeed", Run::SpeedBased, 4.0f, 0.4f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Mover { Run, RunAtSpeed, DriveAlongX, DriveToPosition };

struct CancelCase {
  const char* name;
  Mover mover;
};

class MoveCancelsStrokeTest : public AgentFixture, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(MoveCancelsStrokeTest, AMovementStartedWhileDrawingCancelsTheStrokeWithoutFiring) {
  StartRange();
  CurveShotHelper::Instance()->OnCurveShot({540, 900});
  // Without a slowed clock here, the check for the default time scale after the move could pass
  // although nothing had been restored.
  Utility::SetTimeScale(Utility::slowTimeScale);
  Frames(3);
  auto& line = *Recorder().lineRenderer;
  ASSERT_TRUE(line.IsEnabled()) << "drawing";
  switch (GetParam().mover) {
    case Mover::Run:
      Hands().MovePlayer(Vec3{0, 0, -3}, {}, 1);
      break;
    case Mover::RunAtSpeed:
      Hands().MovePlayerToSpeedBased(Vec3{0, 0, -3}, {}, 2);
      break;
    case Mover::DriveAlongX:
      Car().Move(3.0f, 5, {});
      break;
    case Mover::DriveToPosition:
      Car().Move(Vec3{3, 0, 0}, 5, {});
      break;
  }
  EXPECT_FALSE(line.IsEnabled());
  EXPECT_FALSE(Recorder().isDrawOn);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale);
  EXPECT_EQ(Game().state, PlayerState::Move);
  // This outlasts both runs, 1 s for the timed one and 1 unit at 2 units per second = 0.5 s for
  // the other, so a late shot or a state changed on arrival would still be noticed.
  Seconds(1.5f);
  EXPECT_TRUE(Player().playerBullet.empty());
  EXPECT_EQ(Player().state, STATE::IDLE);
}

INSTANTIATE_TEST_SUITE_P(Movers, MoveCancelsStrokeTest,
                         ::testing::Values(CancelCase{"Run", Mover::Run},
                                           CancelCase{"RunAtSpeed", Mover::RunAtSpeed},
                                           CancelCase{"DriveAlongX", Mover::DriveAlongX},
                                           CancelCase{"DriveToPosition", Mover::DriveToPosition}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A window pane that counts how often it was broken.
class CountingWindow : public WindowController {
 public:
  int breaks = 0;
  // Replaces the base class's reaction without calling it, so a break only raises the counter and
  // the test can demand exactly one.
  void OnInteraction() override { ++breaks; }
};

struct JumpCase {
  const char* name;
  bool withCutScene;
};

class WindowJumpTest : public AgentFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(WindowJumpTest, TheLeapSlowsTimeUntilLandingAndBreaksTheWindowOnTheWay) {
  StartRange();
  GameObject& pane = engine.GetWorld().CreateObject("Window", &StageObject("Group1"));
  // The leap goes from z = -4 to z = -2.5, so a pane at z = -3 stands across its path. The
  // collider added below reaches from y = 0 to y = 2.
  pane.GetTransform().SetPosition({0, 0, -3});
  auto& window = pane.AddComponent<CountingWindow>();
  pane.AddComponent<BoxCollider>(
      BoxColliderDef{.center = {0, 1, 0}, .size = {1.5f, 2, 0.05f}, .isTrigger = true});
  CameraTimeLineController& cutscenes = *CameraTimeLineController::Instance();
  // Starting from a type other than Window lets the case without a cut-scene prove that the leap
  // left the type alone.
  cutscenes.type = CameraTimeLineType::Boss;

  int landings = 0;
  const double start = GameTime();
  Hands().PlayerWindowJump([&landings] { ++landings; }, GetParam().withCutScene, 0.6f);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::JumpSlowTimeSclae);
  EXPECT_FLOAT_EQ(engine.GetTime().FixedDeltaTime(), PlayerAnimatorController::WindowJumpFixedStep);
  EXPECT_EQ(cutscenes.type, GetParam().withCutScene ? CameraTimeLineType::Window : CameraTimeLineType::Boss);

  const int frames = FramesWhile([&] {
    // Landing brings the default time scale back, so the slow-motion check must be skipped once
    // the callback has run.
    if (landings > 0) return false;
    EXPECT_FLOAT_EQ(TimeScale(), Utility::JumpSlowTimeSclae) << "slow until the landing";
    return true;
  });
  EXPECT_LT(frames, 6000);
  EXPECT_NEAR(GameTime() - start, 0.6, 0.75 / 60 + 1e-4);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(math::ApproxEqual(Player().GetTransform().Position(), Start + Vec3{0, 0, 1.5f}));
  EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale);
  EXPECT_FLOAT_EQ(engine.GetTime().FixedDeltaTime(), PlayerAnimatorController::DefaultFixedStep);
  EXPECT_EQ(window.breaks, 1) << "the agent flew through the pane";
  EXPECT_EQ(Game().state, PlayerState::Game) << "the jump leaves the game state to its script";
}

INSTANTIATE_TEST_SUITE_P(CutScene, WindowJumpTest,
                         ::testing::Values(JumpCase{"WithoutCutScene", false},
                                           JumpCase{"WithCutScene", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class HopTest : public AgentFixture {};

TEST_F(HopTest, AHopArcsOneUnitHighToItsPointInSevenTenthsOfASecond) {
  StartRange();
  int landings = 0;
  const Vec3 ledge{0, 0.5f, -2};
  const double start = GameTime();
  Hands().Jump(ledge, [&landings] { ++landings; });
  float highest = 0;
  FramesWhile([&] {
    highest = std::max(highest, Player().GetTransform().Position().y);
    return landings == 0;
  });
  EXPECT_NEAR(GameTime() - start, PlayerAnimatorController::HopDuration, 1.0 / 60 + 1e-4);
  EXPECT_TRUE(math::ApproxEqual(Player().GetTransform().Position(), ledge));
  // The ledge itself is 0.5 higher than the start, so the peak may exceed one unit but has to stay
  // below 1 + 0.5 = 1.5.
  EXPECT_GT(highest, 1.0f);
  EXPECT_LT(highest, 1.0f + ledge.y);
  EXPECT_EQ(Game().state, PlayerState::Game);
}

}  // namespace
}  // namespace sa::test
