/*
 * Builds small scenes of drums, targets and bystanders and checks what the prop planner makes of
 * them. The first suite asks for the effect of one drum's blast, the second for the ranked list of
 * drums worth shooting and for a forecast of a walking bystander, and the last for whether a
 * flight past a drum may go ahead. Each scene is set up in full before the planner is asked. No
 * test runs a frame, so a later moment reaches the planner only as the delay in seconds passed to
 * it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlanningWorld.h"
#include "SteadyMover.h"
#include "bot/ObstacleRules.h"
#include "bot/PropPlanner.h"
#include "stages/BoomDrumcan.h"

namespace sa::test {
namespace {

/// Characters round a drum at the origin (kill range 3, blast sphere 4 about a point 2 below it),
/// and a second drum that may stand in its sphere.
struct Round {
  std::string name;
  std::vector<Vec2> targets;     ///< tagged "Target", on the "Target" layer
  std::vector<Vec2> bystanders;  ///< on the "Target" layer
  std::vector<Vec2> secondDrum;  ///< at most one
  std::vector<Vec2> farTargets;  ///< beyond the first drum's range, near where a second drum may be
  // Expected number of victims of the first drum's blast, those of a drum it sets off included.
  std::size_t kills;
  // Independent of the kills: a round may expect both a kill and harm.
  bool harms;
  // GoogleTest finds this by argument-dependent lookup and prints the round's name in place of its
  // raw bytes.
  friend void PrintTo(const Round& round, std::ostream* os) { *os << round.name; }
};

// PlanningWorld comes first among the bases, so the engine exists before the constructor body
// defines the layer in it.
class DrumEffectTest : public PlanningWorld, public ::testing::TestWithParam<Round> {
 protected:
  DrumEffectTest() { targetLayer = engine.GetWorld().Layers().Define("Target"); }

  BoomDrumcan& AddDrum(Vec2 at) {
    // AddBox also appends to `boxes`, so numbering by its size gives each drum in a scene its own
    // name.
    GameObject& drum = AddBox("Drum" + std::to_string(boxes.size()), {at, {0.7f, 0.7f}, 1});
    drum.SetLayer(targetLayer);
    return drum.AddComponent<BoomDrumcan>();
  }
  GameObject& AddVictim(Vec2 at) {
    // AddTarget sets neither tag nor layer; both are added here so that the character matches what
    // a round calls a target.
    GameObject& target = AddTarget(at);
    target.SetTag("Target");
    target.SetLayer(targetLayer);
    return target;
  }
  int targetLayer = 0;
};

TEST_P(DrumEffectTest, ABlastKillsTheTargetsInRangeThroughItsChainAndNeverRisksABystander) {
  // Only this drum is handed to the planner. A second one can add kills only by being set off by
  // it.
  BoomDrumcan& drum = AddDrum({0, 0});
  for (const Vec2 at : GetParam().targets) AddVictim(at);
  for (const Vec2 at : GetParam().farTargets) AddVictim(at);
  for (const Vec2 at : GetParam().bystanders) AddBystander(at).SetLayer(targetLayer);
  for (const Vec2 at : GetParam().secondDrum) AddDrum(at);
  const bot::PropEffect effect =
      bot::PropPlanner::EffectOf(engine.Physics(), engine.GetWorld(), drum, 0.5f, bot::ObstacleRules());
  EXPECT_EQ(effect.kills.size(), GetParam().kills);
  EXPECT_EQ(effect.harmsInnocent, GetParam().harms);
}

// A target at 3.4 is past the kill range of 3 and lives, but a bystander at 3.4 still counts as
// harmed. The second drum, at 3.2, is also past 3 yet inside the blast sphere, which reaches
// sqrt(16 - 4) = 3.46 at ground level. From there the far target at 5.5 is only 2.3 away, so the
// chain kills it; the last round removes the second drum and the kill goes with it.
INSTANTIATE_TEST_SUITE_P(
    Rounds, DrumEffectTest,
    ::testing::Values(Round{"TwoTargetsInRange", {{2, 0}, {0, -2.5f}}, {}, {}, {}, 2, false},
                      Round{"ATargetJustBeyondRange", {{3.4f, 0}}, {}, {}, {}, 0, false},
                      Round{"ABystanderInRange", {{2, 0}}, {{-2, 0}}, {}, {}, 1, true},
                      Round{
                          "ABystanderJustBeyondRangeIsStillTooClose", {{2, 0}}, {{0, 3.4f}}, {}, {}, 1, true},
                      Round{"ABystanderWellAway", {{2, 0}}, {{0, 5}}, {}, {}, 1, false},
                      Round{"TheSecondDrumReachesTheFarTarget", {}, {}, {{3.2f, 0}}, {{5.5f, 0}}, 1, false},
                      Round{"WithoutTheSecondDrumTheFarTargetIsSafe", {}, {}, {}, {{5.5f, 0}}, 0, false}),
    [](const ::testing::TestParamInfo<Round>& info) { return info.param.name; });

class PropChoiceTest : public PlanningWorld, public ::testing::Test {
 protected:
  PropChoiceTest() { targetLayer = engine.GetWorld().Layers().Define("Target"); }
  int targetLayer = 0;
};

// The four drums stand at least 20 units apart, so no blast reaches another group and each drum is
// judged by its own neighbours.
TEST_F(PropChoiceTest, ADrumIsWorthAShotOnlyWhenItKillsAndTheOneThatKillsMoreComesFirst) {
  const auto drum = [&](Vec2 at) -> GameObject& {
    GameObject& object = AddBox("Drum" + std::to_string(boxes.size()), {at, {0.7f, 0.7f}, 1});
    object.SetLayer(targetLayer);
    object.AddComponent<BoomDrumcan>();
    return object;
  };
  const auto victim = [&](Vec2 at) {
    GameObject& target = AddTarget(at);
    target.SetTag("Target");
    target.SetLayer(targetLayer);
  };
  // The drum with one kill is created before the one with two, so listing drums in creation order
  // would fail the test.
  GameObject& lone = drum({-10, 0});
  victim({-11, 0});
  GameObject& crowded = drum({10, 0});
  victim({11, 0});
  victim({9, 0});
  drum({0, 20});  // nobody near it
  // It has a kill to offer, like the lone drum, so only the bystander on its other side can keep
  // it off the list.
  GameObject& risky = drum({0, -20});
  victim({1, -20});
  AddBystander({-1, -20});
  const std::vector<bot::PropChoice> useful =
      bot::PropPlanner::Useful(engine.Physics(), engine.GetWorld(), 0.5f, bot::ObstacleRules());
  // An assertion that stops the test here, because the next lines index both entries.
  ASSERT_EQ(useful.size(), 2u);
  EXPECT_EQ(useful[0].prop.Get(), &crowded);
  EXPECT_EQ(useful[1].prop.Get(), &lone);
  for (const bot::PropChoice& choice : useful) EXPECT_NE(choice.prop.Get(), &risky);
}

TEST_F(PropChoiceTest, AWalkerIsJudgedWhereItWillBeWhenTheBlastGoesOff) {
  GameObject& object = AddBox("Drum", {{0, 0}, {0.7f, 0.7f}, 1});
  object.SetLayer(targetLayer);
  const BoomDrumcan& drum = object.AddComponent<BoomDrumcan>();
  GameObject& target = AddTarget({2, 0});
  target.SetTag("Target");
  // 8 units off now, inside the blast's reach 2 s from now.
  GameObject& walker = AddBystander({0, 8});
  // At -3 units per second along z the walker is forecast at 8 - 0.3 = 7.7 after 0.1 s, and at 8 -
  // 6 = 2 after 2 s, which is within the kill range.
  walker.AddComponent<SteadyMover>().velocity = {0, 0, -3};
  EXPECT_FALSE(
      bot::PropPlanner::EffectOf(engine.Physics(), engine.GetWorld(), drum, 0.1f, bot::ObstacleRules())
          .harmsInnocent);
  EXPECT_TRUE(
      bot::PropPlanner::EffectOf(engine.Physics(), engine.GetWorld(), drum, 2.0f, bot::ObstacleRules())
          .harmsInnocent);
}

/// A drum on the straight line of fire, and who stands beside it.
struct OnTheWay {
  std::string name;
  std::vector<Vec2> bystanders;
  bool clear;
  friend void PrintTo(const OnTheWay& c, std::ostream* os) { *os << c.name; }
};

class PropOnTheWayTest : public PlanningWorld, public ::testing::TestWithParam<OnTheWay> {};

TEST_P(PropOnTheWayTest, AFlightThatWouldSetOffADrumNextToABystanderIsRefused) {
  // The drum is 2 high here, not 1 as in the other tests: the flight passes at the gun's height of
  // 1.2 and would go over a lower one.
  AddBox("Drum", {{Gun.x, 0}, {0.7f, 0.7f}, 2}).AddComponent<BoomDrumcan>();
  for (const Vec2 at : GetParam().bystanders) AddBystander(at);
  std::vector<Vec3> straight;
  // Points 0.05 apart from just past the gun to about z = 3, well beyond the drum, whose box spans
  // z from -0.35 to 0.35.
  for (float z = Gun.z + 0.05f; z <= 3.0f; z += 0.05f) straight.push_back({Gun.x, Gun.y, z});
  const Result<void> checked = bot::PropPlanner::VerifyOnTheWay(engine.Physics(), engine.GetWorld(), straight,
                                                                0.3f, 0.1f, bot::ObstacleRules());
  EXPECT_EQ(static_cast<bool>(checked), GetParam().clear);
}

// The bystander's box begins at x = 1.9, 1.7 units to the side of the line, so the flight itself
// misses him. The refusal has to come from the drum's blast, 2 units away, while a drum with
// nobody near leaves the flight clear.
INSTANTIATE_TEST_SUITE_P(Neighbours, PropOnTheWayTest,
                         ::testing::Values(OnTheWay{"NobodyNear", {}, true},
                                           OnTheWay{"BystanderBesideTheDrum", {{2.2f, 0}}, false}),
                         [](const ::testing::TestParamInfo<OnTheWay>& info) { return info.param.name; });

}  // namespace
}  // namespace sa::test
