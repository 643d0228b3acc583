#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KillFixture.h"

namespace sa::test {
namespace {

/// `KillEvent7`'s vantage point after the first group.
constexpr Vec3 SecondVantage{0, 1.6f, 3};

struct GroupCase {
  const char* name;
  GroupLives lives;  ///< the first group
  int firesAt;       ///< the counted death that ends the phase
};

class GroupDeathsTest : public KillFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupDeathsTest, ThePhaseEndsWhenTheCountedDeathsReachTheNumberOfTargetsInTheGroup) {
  const GroupCase& group = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith("KillEvent7", {group.lives, {1}, {1}}));
  int counted = 0;
  for (std::size_t t = 0; t < group.lives.size() && counted < group.firesAt; ++t) {
    for (int life = 0; life < group.lives[t] && counted < group.firesAt; ++life) {
      Target(0, static_cast<int>(t)).Hit();
      ++counted;
      if (counted == group.firesAt) break;
      // Still short: nothing moves and nothing is armed.
      Frames(5);
      EXPECT_EQ(Script().count, 0) << "after death " << counted;
      EXPECT_EQ(Targets().dieCount, counted);
      EXPECT_NE(Game().state, PlayerState::Move);
      EXPECT_LT(glm::distance(AgentPosition(), AgentStart), 1e-4f);
    }
  }
  EXPECT_EQ(Script().count, 1);
  EXPECT_EQ(Targets().dieCount, 0) << "reset for the next phase";
  EXPECT_EQ(Game().state, PlayerState::Move);
  GameSeconds(3);
  EXPECT_LT(glm::distance(AgentPosition(), SecondVantage), 0.01f);
  EXPECT_TRUE(Armed(1));
}

// Every life is a counted death, and the group test compares those with the number of targets:
// a target with two lives counts twice, so its group's phase can end while targets still stand.
INSTANTIATE_TEST_SUITE_P(Groups, GroupDeathsTest,
                         ::testing::Values(GroupCase{"ThreeTargets", {1, 1, 1}, 3},
                                           GroupCase{"TwoTargets", {1, 1}, 2},
                                           GroupCase{"OneTargetWithTwoLives", {2}, 1},
                                           GroupCase{"TwoLivesThenOneLife", {2, 1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class PhaseMechanismTest : public KillFixture {};

// A riding target is seated in its car as its group is armed, and a dead one is left on the road:
// out of its group either way, yet still one of the deaths that end the group's phase.
TEST_F(PhaseMechanismTest, AMemberSeatedOutOfItsGroupStillCountsForTheWholeGroup) {
  ASSERT_NO_FATAL_FAILURE(StartWith("KillEvent7", {{1, 1, 1}, {1}, {1}}));
  GameObject& car = engine.GetWorld().CreateObject("Car", &CurrentStage().GetGameObject());
  StandInTarget& rider = Target(0, 0);
  StandInTarget& second = Target(0, 1);
  StandInTarget& third = Target(0, 2);
  rider.GetGameObject().SetParent(&car);
  rider.Hit();
  second.Hit();
  Frames(5);
  EXPECT_EQ(Script().count, 0) << "one target of the three still stands";
  third.Hit();
  EXPECT_EQ(Script().count, 1);
  EXPECT_EQ(Targets().dieCount, 0);
}

TEST_F(PhaseMechanismTest, ADeathCountedWithoutACallIsSeenLateAndTheGroupTestNeverHolds) {
  ASSERT_NO_FATAL_FAILURE(StartWith("KillEvent7", {{1, 1}, {1}, {1}}));
  // An explosive drum that counts as a target: it adds a life when enabled and takes it when
  // hit, without calling the kill script.
  Targets().AddTarget();
  Target(0, 0).Hit();
  Targets().Death();
  Target(0, 1).Hit();
  EXPECT_EQ(Targets().dieCount, 3);
  GameSeconds(3);
  EXPECT_EQ(Script().count, 0);
  EXPECT_FALSE(AnyArmed(1));
  EXPECT_LT(glm::distance(AgentPosition(), AgentStart), 1e-4f);
}

TEST_F(PhaseMechanismTest, DeathsDuringThePauseBeforeADelayedPhaseChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(StartWith("KillEvent15", {{1, 1}, {1, 1, 1}, {1}}));
  KillGroup(0);
  EXPECT_EQ(Script().count, 0) << "the phase ends inside the pause";
  EXPECT_EQ(Stages().round, 0);

  GameSeconds(0.3);
  // A second-group target dies before its group is armed: phase 0 sees a count past its group.
  Target(1, 0).Hit();
  EXPECT_EQ(Targets().dieCount, 3);
  GameSeconds(0.35);
  EXPECT_EQ(Script().count, 0);
  EXPECT_EQ(Stages().round, 0);
  EXPECT_NE(Game().state, PlayerState::Move);
  EXPECT_LT(glm::distance(AgentPosition(), AgentStart), 1e-4f);

  GameSeconds(0.1);
  EXPECT_EQ(Script().count, 1) << "0.7 s after the trigger";
  EXPECT_EQ(Stages().round, 1);
  EXPECT_EQ(Targets().dieCount, 0);
  EXPECT_EQ(Game().state, PlayerState::Move);

  GameSeconds(6);
  EXPECT_LT(glm::distance(AgentPosition(), Vec3{1, 1.6f, 5.38f}), 0.01f);
  EXPECT_TRUE(Armed(1));
  EXPECT_EQ(Script().count, 1) << "the chain ran once";

  // The death in the pause was reset away, so the two left of the second group never make three.
  Target(1, 1).Hit();
  Target(1, 2).Hit();
  GameSeconds(3);
  EXPECT_EQ(Script().count, 1);
  EXPECT_FALSE(AnyArmed(2));
}

TEST_F(PhaseMechanismTest, EachPhaseFillsOneRoundMarkerAndDeactivationOnlyRewindsThePhase) {
  ASSERT_NO_FATAL_FAILURE(StartWith("KillEvent9"));
  KillGroup(0);
  EXPECT_EQ(Stages().round, 1);
  GameSeconds(3);
  KillGroup(1);
  EXPECT_EQ(Script().count, 2);
  EXPECT_EQ(Stages().round, 2);
  GameSeconds(3);
  Target(2, 0).Hit();
  EXPECT_EQ(Stages().round, 2) << "no phase past the last";

  KillEvent& script = Script();
  CurrentStage().GetGameObject().SetActive(false);
  EXPECT_EQ(script.count, 0);
  EXPECT_EQ(Stages().round, 2) << "writing 0 fills no marker";
}

// Bad content must be findable from the log alone: the line names the stage's template and slot,
// the script's object in it, its type and the field, as the content check does.
TEST_F(PhaseMechanismTest, AnUnsetGroupToArmIsLoggedWithItsStageScriptAndField) {
  ASSERT_NO_FATAL_FAILURE(StartWith("KillEvent7"));
  Script().onTarget1 = nullptr;
  KillGroup(0);
  GameSeconds(3);
  EXPECT_TRUE(logLines.Contains(
      "stage script: stages/1~10/1.json (slot 0): /Stage: KillEvent7.onTarget1: the group to arm is not set"))
      << Logged();
  EXPECT_FALSE(AnyArmed(1));
}

struct RetryCase {
  const char* name;
  const char* script;
  bool secondPhase;     ///< the retry comes during phase 1's chain, else phase 0's
  double afterSeconds;  ///< game seconds from the trigger to the retry
};

class RetryDuringChainTest : public KillFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryDuringChainTest, NoContinuationOfTheAbandonedChainRunsAndTheStagePlaysAgain) {
  const RetryCase& retry = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(retry.script));
  KillGroup(0);
  if (retry.secondPhase) {
    GameSeconds(6);
    ASSERT_TRUE(Armed(1));
    KillGroup(1);
  }
  GameSeconds(retry.afterSeconds);
  Stages().ReTry();
  EXPECT_FLOAT_EQ(TimeScale(), 1) << "a window jump's slow motion ends with the retry";
  // Past the start script's own easing, so a field of view from the old chain would show.
  GameSeconds(0.5);
  Cameras().SetFieldOfView(VirtualCameraType::Default, PlainFov);

  GameSeconds(6);
  EXPECT_LT(glm::distance(AgentPosition(), AgentStart), 1e-4f) << "where the retry put it";
  EXPECT_EQ(Script().count, 0);
  EXPECT_EQ(Stages().round, 0);
  EXPECT_FALSE(AnyArmed(1));
  EXPECT_FALSE(AnyArmed(2));
  EXPECT_EQ(Game().state, PlayerState::Menu);
  EXPECT_NEAR(DefaultCamera().FieldOfView(), PlainFov, 0.01f);

  // The retried stage starts from phase 0 again.
  StartStage();
  KillGroup(0);
  GameSeconds(6);
  EXPECT_EQ(Script().count, 1);
  EXPECT_TRUE(Armed(1));
}

INSTANTIATE_TEST_SUITE_P(Chains, RetryDuringChainTest,
                         ::testing::Values(RetryCase{"InTheFirstPause", "KillEvent15", false, 0.3},
                                           RetryCase{"OnTheFirstRun", "KillEvent15", false, 0.9},
                                           RetryCase{"InTheFirstWindowJump", "KillEvent15", false, 1.3},
                                           RetryCase{"BeforeTheCameraNarrows", "KillEvent14", false, 1},
                                           RetryCase{"OnTheTurnBeforeTheSecondGroup", "KillEvent10", false,
                                                     1.1},
                                           RetryCase{"OnTheRunToTheCorner", "KillEvent10", true, 0.6},
                                           RetryCase{"InTheCameraHandOver", "KillEvent11", true, 1.55},
                                           RetryCase{"InThePauseBeforeTheTurn", "KillEvent45", false, 0.3},
                                           RetryCase{"OnTheTurnAfterThePause", "KillEvent45", false, 0.65},
                                           RetryCase{"OnTheTurnAfterTheRun", "KillEvent46", false, 1.6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
