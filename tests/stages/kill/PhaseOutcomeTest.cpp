#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "KillFixture.h"
#include "platform/base/Math.h"

namespace sa::test {
namespace {

constexpr float Any = std::numeric_limits<float>::quiet_NaN();

std::string Text(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// Where a phase leaves the stage once its chain has run out.
struct PhaseCase {
  const char* script;
  bool countAtOnce;      ///< `Count` advances in the triggering call, not after a pause
  Vec3 agentAt;          ///< the agent's final world position
  float yaw;             ///< the agent's final heading in degrees, or `Any`
  bool armsNext;         ///< the next group is armed
  bool resets;           ///< the phase's deaths are reset
  float fov = PlainFov;  ///< the Default camera's field of view at the end
};

/// Long enough for the longest chain of these stages, window jumps in slow motion included.
constexpr double Settle = 6;

class PhaseZeroTest : public KillFixture, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseZeroTest, KillingTheFirstGroupRunsThePhaseChainToItsEnd) {
  const PhaseCase& phase = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(phase.script));
  KillGroup(0);
  EXPECT_EQ(Script().count, phase.countAtOnce ? 1 : 0) << "in the triggering call";

  GameSeconds(Settle);
  EXPECT_EQ(Script().count, 1);
  EXPECT_EQ(Stages().round, 1) << "one round marker filled";
  EXPECT_LT(glm::distance(AgentPosition(), phase.agentAt), 0.01f) << "at " << Text(AgentPosition());
  if (!std::isnan(phase.yaw)) {
    EXPECT_NEAR(std::remainder(AgentYaw() - phase.yaw, 360.0f), 0, 0.5f);
  }
  EXPECT_EQ(Armed(1), phase.armsNext);
  EXPECT_FALSE(AnyArmed(2));
  EXPECT_EQ(Targets().dieCount, phase.resets ? 0 : 2);
  EXPECT_NEAR(DefaultCamera().FieldOfView(), phase.fov, 0.01f);
  EXPECT_EQ(Game().state, PlayerState::Game) << "no move left running";
}

// Headings follow the last leg of each run (the agent faces along its path) unless a turn or a
// face step ends the chain; a window jump leaps 1.5 units along the heading.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PhaseZeroTest,
    ::testing::Values(PhaseCase{"KillEvent6", true, {0, 1.6f, 4.9f}, 90, true, false},
                      PhaseCase{"KillEvent7", true, {0, 1.6f, 3}, 0, true, true},
                      PhaseCase{"KillEvent9", true, {0, 1.6f, 3}, 0, true, true},
                      PhaseCase{"KillEvent10", true, {5.3f, 1.6f, 0}, 90, true, true},
                      PhaseCase{"KillEvent11", true, {-6.8f, 1.6f, -0.9f}, 270, true, true},
                      PhaseCase{"KillEvent13", true, {-0.88f, 1.6f, 4.34f}, 0, true, true},
                      PhaseCase{"KillEvent13_1", true, {-0.97f, 1.6f, 13.82f}, Any, true, true},
                      PhaseCase{"KillEvent14", true, {0, 1.6f, 15}, 0, true, false, 55},
                      PhaseCase{"KillEvent15", false, {1, 1.6f, 5.38f}, 0, true, true},
                      PhaseCase{"KillEvent33", true, {5.21f, 1.6f, 4.3f}, Any, true, true},
                      PhaseCase{"KillEvent34", false, {13.1f, 1.6f, 4.3f}, Any, true, true},
                      PhaseCase{"KillEvent35", false, {10.3f, 1.6f, 4.23f}, 90, true, true, 50},
                      PhaseCase{"KillEvent36", false, AgentStart, 270, true, true},
                      // Turns the agent and moves the phase on, but leaves the next group idle.
                      PhaseCase{"KillEvent37", true, AgentStart, 90, false, false},
                      PhaseCase{"KillEvent42", true, {15.38f, 1.584f, 8.834f}, Any, true, false},
                      PhaseCase{"KillEvent43", true, {15.38f, 1.584f, 8.834f}, Any, true, false},
                      PhaseCase{"KillEvent44", true, {12.282f, 1.6f, 8.8f}, Any, true, false},
                      // Turns where it stands once the pause is over; the count waits for the pause.
                      PhaseCase{"KillEvent45", false, AgentStart, 280, true, false},
                      PhaseCase{"KillEvent46", true, {12.75f, 1.6f, 12.65f}, 180, true, false},
                      PhaseCase{"KillEvent48", true, {16.33f, 1.58f, 8.89f}, Any, true, false},
                      PhaseCase{"KillEvent49", true, {15.099f, 1.58f, 8.89f}, Any, true, false}),
    [](const auto& info) { return std::string(info.param.script); });

class SinglePhaseTest : public KillFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SinglePhaseTest, AfterItsOnlyPhaseTheScriptIgnoresTheSecondGroup) {
  ASSERT_NO_FATAL_FAILURE(StartWith(GetParam()));
  KillGroup(0);
  GameSeconds(Settle);
  const Vec3 before = AgentPosition();
  // From 0, so the second group's deaths reach its size exactly, as a phase-1 test would want.
  Targets().ResetDieCount();
  KillGroup(1);
  GameSeconds(Settle);
  EXPECT_EQ(Script().count, 1);
  EXPECT_EQ(Stages().round, 1);
  EXPECT_LT(glm::distance(AgentPosition(), before), 1e-4f);
  EXPECT_FALSE(AnyArmed(2));
}

INSTANTIATE_TEST_SUITE_P(Scripts, SinglePhaseTest,
                         ::testing::Values("KillEvent6", "KillEvent7", "KillEvent13", "KillEvent13_1",
                                           "KillEvent14", "KillEvent33", "KillEvent34", "KillEvent35",
                                           "KillEvent36", "KillEvent37", "KillEvent42", "KillEvent43",
                                           "KillEvent44", "KillEvent45", "KillEvent46", "KillEvent48",
                                           "KillEvent49"),
                         [](const auto& info) { return std::string(info.param); });

class PhaseOneTest : public KillFixture, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(PhaseOneTest, KillingTheSecondGroupArmsTheThirdAndKeepsTheCount) {
  const PhaseCase& phase = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartWith(phase.script));
  KillGroup(0);
  GameSeconds(Settle);
  ASSERT_TRUE(Armed(1));
  KillGroup(1);
  EXPECT_EQ(Script().count, 2);
  EXPECT_EQ(Stages().round, 2);

  GameSeconds(Settle);
  EXPECT_LT(glm::distance(AgentPosition(), phase.agentAt), 0.01f) << "at " << Text(AgentPosition());
  EXPECT_NEAR(std::remainder(AgentYaw() - phase.yaw, 360.0f), 0, 0.5f);
  EXPECT_TRUE(Armed(2));
  EXPECT_EQ(Targets().dieCount, 2) << "the last phase keeps its running total";
  EXPECT_EQ(Game().state, PlayerState::Game);

  // Past the last phase a death does nothing here (the stage is won by the living count alone).
  Target(2, 0).Hit();
  GameSeconds(1);
  EXPECT_EQ(Script().count, 2);
  EXPECT_EQ(Stages().round, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PhaseOneTest,
    ::testing::Values(PhaseCase{"KillEvent9", true, {-2.1f, 1.6f, 7.11f}, 270, true, false},
                      PhaseCase{"KillEvent10", true, {8.75f, 1.6f, 6.52f}, 0, true, false},
                      PhaseCase{"KillEvent11", true, {-16.94f, 1.6f, -0.9f}, 270, true, false},
                      PhaseCase{"KillEvent15", true, {1, 1.6f, 13.19f}, 0, true, false}),
    [](const auto& info) { return std::string(info.param.script); });

}  // namespace
}  // namespace sa::test
