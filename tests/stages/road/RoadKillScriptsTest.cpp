/*
 * Plays the road stages' kill scripts phase by phase and checks where each leaves the car, the
 * agent, the death count and the next group of targets. Tables of cases describe a stage as data,
 * built by `Layout` and `With`, and the parameterised tests load it, let its opening finish, kill
 * a group and wait for the script's chain to end. The order matters: positions are noted after the
 * opening and before the kill, so that only the phase's own movement is measured. Further tests
 * cover single scripts: branch choice, repeated arming, props, the road's stop and retries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "RoadScriptFixture.h"
#include "core/ObjectPoolingManager.h"
#include "core/Utility.h"
#include "stages/kill/KillEvent20.h"
#include "stages/kill/KillEvent60.h"

namespace sa::test {
namespace {

// Marks a heading that is not checked. NaN compares unequal even to itself, so the test has to ask
// with `std::isnan`.
constexpr float Any = std::numeric_limits<float>::quiet_NaN();
const Json RoadPath = "/Stage/Road";

std::string Text(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// Long enough for every chain of these scripts, the opening drives and walks included.
constexpr double Settle = 6;

/// One road kill script's phase: the stage it plays in, its trigger and where it leaves things.
struct RoadPhaseCase {
  const char* name;
  RoadStage stage;
  int deaths;                 ///< counted deaths (in group order) that end the phase
  bool countAtOnce;           ///< `Count` advances in the triggering call
  bool resets;                ///< the phase's deaths are reset
  std::optional<Vec3> carAt;  ///< the car's world position at the end, for car phases
  // The agent's world position at the end, for phases on foot; giving it also demands that the
  // agent is not seated in the car.
  std::optional<Vec3> agentAt;
  float yaw = Any;  ///< the agent's world heading at the end
  // The default is the lens that `StartAndSettle` sets, so a row that leaves it out demands that
  // the script does not change it.
  float fov = PlainFov;
  std::vector<std::string> moved = {};  ///< stage objects the phase sets driving
  std::vector<std::string> still = {};  ///< stage objects it leaves where they are
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const RoadPhaseCase& c, std::ostream* out) { *out << c.name; }

// Builds a stage from component names. `DefaultStartEvent` leaves `start` as `RoadStage` has it.
// The inner lists of `groups` hold lives per target, so the default is two, two and one targets
// with one life each. The name is wrapped in a string because comparing two `const char*` would
// compare addresses.
RoadStage Layout(const char* start, const char* kill, bool byCar, Json startFields = Json::object(),
                 Json killFields = Json::object(), std::vector<GroupLives> groups = {{1, 1}, {1, 1}, {1}}) {
  RoadStage stage;
  if (std::string(start) != "DefaultStartEvent") stage.start = Component(start, std::move(startFields));
  stage.kill = Component(kill, std::move(killFields));
  stage.isCarStage = byCar;
  stage.groups = std::move(groups);
  return stage;
}

/// A civilian car at `x` on the far side, driving in 3 units towards the road when set off.
Json Civilian(const char* name, float x) {
  // The drive from z 30 to z 27 is 3 units, clear of the 1 unit a `moved` object has to cover.
  return {{"name", name},
          {"position", {x, 1.5, 30}},
          {"components", Json::array({{{"type", "DrivePeople"}, {"point", {x, 1.5, 27}}}})}};
}
/// A background vehicle at `x` that drives 100 units along its right axis when sent off.
Json Vehicle(const char* name, float x) {
  return {{"name", name},
          {"position", {x, 1.5, 34}},
          {"components", Json::array({{{"type", "CarMoveController"}}})}};
}

/// `Layout` with further objects.
RoadStage With(RoadStage stage, Json children) {
  // Replaces the stage's children instead of adding to them, so one call has to carry the complete
  // list.
  stage.children = std::move(children);
  return stage;
}

// Three deaths end the first phase here. The one-target second group keeps the two sizes apart, so
// a count taken from the wrong group would show.
const std::vector<GroupLives> ThreeThenOne = {{1, 1, 1}, {1}, {1}};

// The keys have to stay spelled as they are: the `KillEvent60` cases rely on them to end the first
// phase at (3, 1.6, 2) facing 45 and the second at (-2, 1.6, 6) facing 200.
const Json FirstMove = {{"firstMovePosition", {3, 1.6, 2}},
                        {"firstMoveEndRotation", {0, 45, 0}},
                        {"secondMovePosiiton", {-2, 1.6, 6}},
                        {"secondMoveEndRotation", {0, 200, 0}}};

// Works on a copy, so the shared `FirstMove` stays without the flag.
Json Moves(bool isStageThree) {
  Json fields = FirstMove;
  fields["isStageThree"] = isStageThree;
  return fields;
}

// Rows are positional and `{}` stands for a position that is not checked. `KillEvent16`, for
// example, needs two deaths, advances the count at once, keeps those deaths counted and leaves the
// agent at (-2.9, 1.56, 8.8) facing 90. `KillEvent32` stops before the heading, which is then not
// checked, and `KillEvent29` gives a field of view of 90 after its heading of 90. The table uses
// the constants above it, so it must stay below them: globals in one source file are initialised
// from top to bottom.
const RoadPhaseCase PhaseZeroCases[] = {
    {"KillEvent16",
     Layout("StartEvent16", "KillEvent16", false),
     2,
     true,
     false,
     {},
     Vec3{-2.9f, 1.56f, 8.8f},
     90},
    {"KillEvent17ByCar",
     Layout("StartEvent17", "KillEvent17", true),
     2,
     true,
     false,
     Vec3{15.19f, 1.5f, 10},
     {},
     15},
    {"KillEvent17OnFoot",
     Layout("StartEvent17", "KillEvent17", false),
     2,
     true,
     false,
     {},
     Vec3{16.17f, 1.6f, 6.9f},
     0},
    {"KillEvent18ByCar",
     Layout("StartEvent18", "KillEvent18", true),
     2,
     true,
     false,
     Vec3{15.19f, 1.5f, 10},
     {},
     -15},
    {"KillEvent18OnFoot",
     Layout("StartEvent18", "KillEvent18", false),
     2,
     true,
     false,
     {},
     Vec3{13.38f, 1.6f, 10},
     0},
    {"KillEvent19ByCar",
     Layout("StartEvent19", "KillEvent19", true),
     2,
     true,
     true,
     Vec3{15.19f, 1.5f, 10},
     {},
     0},
    {"KillEvent19OnFoot",
     Layout("StartEvent19", "KillEvent19", false),
     2,
     true,
     true,
     {},
     Vec3{14, 1.6f, 9},
     0},
    // `count1` is left at 0 and taken from the first group: two deaths.
    {"KillEvent20", Layout("DefaultStartEvent", "KillEvent20", false), 2, true, true, {}, AgentStart, 0},
    {"KillEvent21",
     Layout("DefaultStartEvent", "KillEvent21", false, {}, {}, {{1, 1, 1}, {1}, {1}}),
     3,
     true,
     true,
     {},
     AgentStart,
     0},
    {"KillEvent23",
     Layout("StartEvent23", "KillEvent23", true, {{"rode", RoadPath}}),
     2,
     true,
     true,
     Vec3{15.19f, 1.5f, 15.5f},
     {},
     -30},
    // The car arrives after the agent's -75 turn; the turn is relative to the car's +x heading.
    {"KillEvent28",
     Layout("StartEvent28", "KillEvent28", true, {{"rode", RoadPath}}, {}, {{1, 1, 1}, {1}, {1}}),
     3,
     true,
     true,
     Vec3{21.77f, 1.5f, 15.77f},
     {},
     15},
    {"KillEvent29",
     Layout("StartEvent29", "KillEvent29", true, {{"rode", RoadPath}}, {{"event29", "/Stage"}},
            {{1, 1, 1}, {1}, {1}}),
     3,
     true,
     true,
     Vec3{38.3f, 1.5f, 10.4f},
     {},
     90,
     90},
    {"KillEvent30",
     Layout("StartEvent30", "KillEvent30", true, {{"rode", RoadPath}}, {}, {{1, 1, 1}, {1}, {1}}),
     3,
     true,
     true,
     Vec3{1.09f, 1.5f, 10.77f},
     {},
     90},
    {"KillEvent22",
     With(Layout("StartEvent21", "KillEvent22", true, {{"rode", RoadPath}}, {{"car1", "/Stage/Civilian1"}},
                 ThreeThenOne),
          Json::array({Civilian("Civilian1", 4)})),
     3,
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90,
     PlainFov,
     {"Civilian1"}},
    {"KillEvent24",
     With(Layout("StartEvent21", "KillEvent24", true, {{"rode", RoadPath}},
                 {{"car1", "/Stage/Civilian1"}, {"car2", "/Stage/Civilian2"}, {"bus", "/Stage/Bus"}}),
          Json::array({Civilian("Civilian1", 4), Civilian("Civilian2", 9), Vehicle("Bus", 0)})),
     2,
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90,
     PlainFov,
     {"Civilian1", "Civilian2", "Bus"}},
    {"KillEvent25",
     With(Layout("StartEvent21", "KillEvent25", true, {{"rode", RoadPath}}, {{"car1", "/Stage/Civilian1"}}),
          Json::array({Civilian("Civilian1", 4)})),
     2,
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90,
     PlainFov,
     {"Civilian1"}},
    // Its car may be left empty: the phase plays all the same.
    {"KillEvent26WithoutACar",
     Layout("StartEvent21", "KillEvent26", true, {{"rode", RoadPath}}),
     2,
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90},
    {"KillEvent26",
     With(Layout("StartEvent21", "KillEvent26", true, {{"rode", RoadPath}}, {{"car1", "/Stage/Civilian1"}}),
          Json::array({Civilian("Civilian1", 4), Civilian("Civilian2", 9)})),
     2,
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90,
     PlainFov,
     {"Civilian1"},
     {"Civilian2"}},
    {"KillEvent27",
     With(Layout("StartEvent21", "KillEvent27", true, {{"rode", RoadPath}},
                 {{"car", "/Stage/Civilian1"}, {"car2", "/Stage/Civilian2"}}),
          Json::array({Civilian("Civilian1", 4), Civilian("Civilian2", 9)})),
     2,
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90,
     PlainFov,
     {"Civilian1", "Civilian2"}},
    // `count1` left at 0: the size of the first group.
    {"KillEvent31",
     With(Layout("StartEvent30", "KillEvent31", true, {{"rode", RoadPath}}, {{"car", "/Stage/Bus"}},
                 ThreeThenOne),
          Json::array({Vehicle("Bus", 0)})),
     3,
     true,
     true,
     Vec3{1.09f, 1.5f, 10.77f},
     {},
     90,
     PlainFov,
     {"Bus"}},
    {"KillEvent31WithItsOwnCount",
     Layout("StartEvent30", "KillEvent31", true, {{"rode", RoadPath}}, {{"count1", 2}}, ThreeThenOne),
     2,
     true,
     true,
     Vec3{1.09f, 1.5f, 10.77f},
     {},
     90},
    {"KillEvent32",
     Layout("DefaultStartEvent", "KillEvent32", false),
     2,
     true,
     true,
     {},
     Vec3{9.8f, 1.58f, 4.7f}},
    {"KillEvent60",
     Layout("DefaultStartEvent", "KillEvent60", false, {}, Moves(true)),
     2,
     false,
     true,
     {},
     Vec3{3, 1.6f, 2},
     45},
};

class RoadPhaseTest : public RoadScriptFixture, public ::testing::WithParamInterface<RoadPhaseCase> {
 protected:
  /// Starts the stage and lets its opening (a drive or a walk-in) finish.
  void StartAndSettle() {
    // An `ASSERT` in a helper returns from that helper alone. The wrapper passes the failure on,
    // so the rest is not run on a stage that failed to load.
    ASSERT_NO_FATAL_FAILURE(Start(GetParam().stage));
    GameSeconds(3);
    ASSERT_EQ(Game().state, PlayerState::Game) << Logged();
    // A known lens, to tell a kill script's field of view from the start script's.
    Cameras().SetFieldOfView(VirtualCameraType::Default, PlainFov);
  }
  /// Takes `deaths` lives, first group first.
  void Kill(int deaths) {
    // Each hit takes one life, and targets with no `hp` left are passed over, so a later call goes
    // on where the last one stopped. With a first group of {1, 1, 1}, `Kill(2)` takes the first
    // two targets and `Kill(1)` then takes the third. Should the lives run out, it ends early
    // without reporting it.
    for (int g = 0; g < 3 && deaths > 0; ++g) {
      GameObject& holder = StageObject("Group" + std::to_string(g));
      for (std::size_t t = 0; t < holder.ChildCount() && deaths > 0; ++t) {
        StandInTarget& target = *holder.Child(t).GetComponent<StandInTarget>();
        while (target.hp > 0 && deaths > 0) {
          target.Hit();
          --deaths;
        }
      }
    }
  }
};

TEST_P(RoadPhaseTest, TheTriggeringDeathRunsThePhaseChainToItsEnd) {
  const RoadPhaseCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAndSettle());
  std::vector<Vec3> before;
  // Taken once the opening is over, so its movement does not count as the phase's. Entries match
  // `c.moved` by index.
  for (const std::string& name : c.moved) before.push_back(StageObject(name).GetTransform().Position());
  std::vector<Vec3> stillBefore;
  for (const std::string& name : c.still) stillBefore.push_back(StageObject(name).GetTransform().Position());
  Kill(c.deaths - 1);
  // Gives a script that triggers one death too early a few frames in which to show it.
  Frames(3);
  EXPECT_EQ(Script().count, 0) << "one death short";
  EXPECT_FALSE(AnyArmed(1));
  Kill(1);
  // No frame runs between the hit and this check. `KillEvent60` advances its count later in its
  // chain, so its row expects 0 here and 1 after the wait.
  EXPECT_EQ(Script().count, c.countAtOnce ? 1 : 0) << "in the triggering call";

  GameSeconds(Settle);
  EXPECT_EQ(Script().count, 1);
  EXPECT_EQ(Stages().round, 1) << "one round marker filled";
  if (c.carAt) {
    EXPECT_LT(glm::distance(CarBody().Position(), *c.carAt), 0.01f)
        << "car at " << Text(CarBody().Position());
    EXPECT_TRUE(Seated());
  }
  if (c.agentAt) {
    EXPECT_LT(glm::distance(AgentPosition(), *c.agentAt), 0.01f) << "agent at " << Text(AgentPosition());
    EXPECT_FALSE(Seated());
  }
  if (!std::isnan(c.yaw)) {
    // `std::remainder` brings the difference into -180 to 180, so equal headings written
    // differently agree: 330 against an expected -30 differ by 360, which becomes 0.
    EXPECT_NEAR(std::remainder(AgentYaw() - c.yaw, 360.0f), 0, 0.5f);
  }
  // The phase must arm the second group and stop there; an armed third group would mean that it
  // ran on into the next phase.
  EXPECT_TRUE(Armed(1));
  EXPECT_FALSE(AnyArmed(2));
  // Without a reset the triggering deaths stay counted, so `KillEvent16` ends with 2 and the rows
  // that reset end with 0.
  EXPECT_EQ(Targets().dieCount, c.resets ? 0 : c.deaths);
  EXPECT_NEAR(DefaultCamera().FieldOfView(), c.fov, 0.01f);
  EXPECT_EQ(Game().state, PlayerState::Game) << "no move left running";
  for (std::size_t i = 0; i < c.moved.size(); ++i) {
    EXPECT_GT(glm::distance(StageObject(c.moved[i]).GetTransform().Position(), before[i]), 1) << c.moved[i];
  }
  for (std::size_t i = 0; i < c.still.size(); ++i) {
    EXPECT_LT(glm::distance(StageObject(c.still[i]).GetTransform().Position(), stillBefore[i]), 1e-4f)
        << c.still[i];
  }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Scripts, RoadPhaseTest, ::testing::ValuesIn(PhaseZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A two-phase script's second phase: where the car or the agent ends and that the third group is armed.
struct SecondPhaseCase {
  const char* name;
  RoadStage stage;
  // Tells whether the second phase's deaths are reset; it says nothing of the first phase, which
  // may differ.
  bool resets;
  std::optional<Vec3> carAt;
  std::optional<Vec3> agentAt;
  // Unlike in `RoadPhaseCase` there is no way to skip this heading, so each row has to give a real
  // one.
  float yaw;
};

void PrintTo(const SecondPhaseCase& c, std::ostream* out) { *out << c.name; }

class RoadSecondPhaseTest : public RoadScriptFixture,
                            public ::testing::WithParamInterface<SecondPhaseCase> {};

TEST_P(RoadSecondPhaseTest, KillingTheSecondGroupArmsTheThird) {
  const SecondPhaseCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.stage));
  GameSeconds(3);
  KillGroup(0);
  GameSeconds(Settle);
  // The second group may be killed only after the first chain has armed it, or the deaths would
  // fall in the wrong phase.
  ASSERT_TRUE(Armed(1));
  KillGroup(1);
  GameSeconds(Settle);
  EXPECT_EQ(Script().count, 2);
  EXPECT_EQ(Stages().round, 2);
  if (c.carAt) {
    EXPECT_LT(glm::distance(CarBody().Position(), *c.carAt), 0.01f) << Text(CarBody().Position());
  }
  if (c.agentAt) {
    EXPECT_LT(glm::distance(AgentPosition(), *c.agentAt), 0.01f) << Text(AgentPosition());
  }
  EXPECT_NEAR(std::remainder(AgentYaw() - c.yaw, 360.0f), 0, 0.5f);
  EXPECT_TRUE(Armed(2));
  // The rows that keep their deaths belong to scripts whose first phase cleared the count, so 2
  // stands for the second group alone. Had the first phase kept its two deaths as well, it would
  // be 4.
  EXPECT_EQ(Targets().dieCount, c.resets ? 0 : 2);
  EXPECT_EQ(Game().state, PlayerState::Game);
}

// Both `KillEvent19` rows expect the same point and heading, though their first phases end apart,
// at (15.19, 1.5, 10) by car and (14, 1.6, 9) on foot. One row measures the car, the other the
// agent.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RoadSecondPhaseTest,
    ::testing::Values(SecondPhaseCase{"KillEvent19ByCar",
                                      Layout("StartEvent19", "KillEvent19", true),
                                      false,
                                      Vec3{21.5f, 1.5f, 8.94f},
                                      {},
                                      90},
                      SecondPhaseCase{"KillEvent19OnFoot",
                                      Layout("StartEvent19", "KillEvent19", false),
                                      false,
                                      {},
                                      Vec3{21.5f, 1.5f, 8.94f},
                                      90},
                      SecondPhaseCase{"KillEvent23",
                                      Layout("StartEvent23", "KillEvent23", true, {{"rode", RoadPath}}),
                                      false,
                                      Vec3{21.5f, 1.5f, 8.94f},
                                      {},
                                      60},
                      SecondPhaseCase{"KillEvent60",
                                      Layout("DefaultStartEvent", "KillEvent60", false, {}, Moves(true)),
                                      true,
                                      {},
                                      Vec3{-2, 1.6f, 6},
                                      200}),
    [](const auto& info) { return std::string(info.param.name); });

/// Scripts that choose between the car and the foot branch when the phase ends, then wait.
class BranchAtTriggerTest : public RoadScriptFixture,
                            public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(BranchAtTriggerTest, TheBranchIsTheOneOfTheTriggerEvenIfTheFlagChangesInThePause) {
  const auto [script, byCar] = GetParam();
  // "KillEvent" has nine letters, so `substr(9)` leaves the number: "KillEvent18" gives "18" and
  // then "StartEvent18".
  const std::string start = "StartEvent" + std::string(script).substr(9);
  ASSERT_NO_FATAL_FAILURE(
      Start({.start = Component(start.c_str()), .kill = Component(script), .isCarStage = byCar}));
  GameSeconds(3);
  const Vec3 carBefore = CarBody().Position();
  const Vec3 agentBefore = AgentPosition();
  KillGroup(0);
  // Turned over straight after the killing hit, with no frame between, so the change falls into
  // the script's pause. A script that read the flag after the pause would take the other branch.
  CurrentStage().isCarStage = !byCar;
  GameSeconds(Settle);
  if (byCar) {
    EXPECT_NEAR(CarBody().Position().x, 15.19f, 0.01f) << "drove";
    EXPECT_TRUE(Seated());
  } else {
    EXPECT_LT(glm::distance(CarBody().Position(), carBefore), 1e-4f) << "the car stayed";
    // On foot the agent must cover more than 3 units, which also rules out a run that was cut
    // short.
    EXPECT_GT(glm::distance(AgentPosition(), agentBefore), 3) << "the agent ran";
  }
  EXPECT_TRUE(Armed(1));
}

// `Combine` pairs both scripts with both flag values, giving four cases.
INSTANTIATE_TEST_SUITE_P(Scripts, BranchAtTriggerTest,
                         ::testing::Combine(::testing::Values("KillEvent18", "KillEvent19"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "ByCar" : "OnFoot");
                         });

class RoadKillTest : public RoadScriptFixture {};

class KillEvent17Test : public RoadScriptFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KillEvent17Test, TakesTheCarBranchOnlyOnACarStage) {
  const bool byCar = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      Start({.start = Component("StartEvent17"), .kill = Component("KillEvent17"), .isCarStage = byCar}));
  GameSeconds(3);
  KillGroup(0);
  // Read in the same call as the last death, before game time can move the car or the agent.
  EXPECT_EQ(Script().count, 1) << "before either branch starts";
  EXPECT_EQ(Game().state, PlayerState::Move);
  GameSeconds(Settle);
  // Comparing with the flag checks both ways: the car is past x 15 on a car stage and must not be
  // there otherwise. The next line does the same for the agent's goal on foot.
  EXPECT_EQ(CarBody().Position().x > 15, byCar);
  EXPECT_EQ(glm::distance(AgentPosition(), Vec3{16.17f, 1.6f, 6.9f}) < 0.01f, !byCar);
}

INSTANTIATE_TEST_SUITE_P(Stages, KillEvent17Test, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ByCar" : "OnFoot"; });

/// `KillEvent30` and `KillEvent31` arm their group at 0.3 s and again at 1.5 s: the second arming
/// sets the group up once more and puts the state and the time scale back.
class ArmsTwiceTest : public RoadScriptFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArmsTwiceTest, TheSecondGroupIsArmedAtAThirdOfASecondAndAgainAtOneAndAHalf) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent30", {{"rode", RoadPath}}),
                                 .kill = Component(GetParam()),
                                 .isCarStage = true,
                                 .groups = {{1, 1, 1}, {1, 1}, {1}}}));
  GameSeconds(1);
  KillGroup(0);
  EXPECT_FALSE(AnyArmed(1));
  // Just past the first arming at 0.3 s, which leaves 1.15 s until the second.
  GameSeconds(0.35);
  ASSERT_TRUE(Armed(1));
  // Undoes the first arming by hand, and the state and time scale with it, so that finding them
  // right at the end can only be the second arming's work. The loop covers the two targets this
  // stage gives the second group.
  for (int t = 0; t < 2; ++t) Target(1, t).armed = false;
  Game().state = PlayerState::Move;
  Utility::SetTimeScale(Utility::slowTimeScale);
  // 0.85 s of game time in slow motion, so not yet 1.5 s from the trigger.
  GameSeconds(0.5);
  EXPECT_FALSE(AnyArmed(1)) << "not yet";
  // Brings the total since the kill to 0.35 + 0.5 + 0.8 = 1.65 s, past the second arming at 1.5 s.
  GameSeconds(0.8);
  EXPECT_TRUE(Armed(1));
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), Utility::DefualtTimeScale);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ArmsTwiceTest, ::testing::Values("KillEvent30", "KillEvent31"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(RoadKillTest, KillEvent60WithoutAThirdStageNeverArmsTheThirdGroup) {
  ASSERT_NO_FATAL_FAILURE(Start({.kill = Component("KillEvent60", Moves(false))}));
  KillGroup(0);
  GameSeconds(Settle);
  ASSERT_TRUE(Armed(1));
  ASSERT_EQ(Script().count, 1);
  // Noted after the first move, so a second move to (-2, 1.6, 6) would show as a change.
  const Vec3 at = AgentPosition();
  KillGroup(1);
  GameSeconds(Settle);
  EXPECT_EQ(Script().count, 1) << "never leaves phase 1";
  EXPECT_FALSE(AnyArmed(2));
  EXPECT_LT(glm::distance(AgentPosition(), at), 1e-4f);
  EXPECT_EQ(Targets().dieCount, 2);
}

TEST_F(RoadKillTest, KillEvent60PlaysTwoOrThreeGroupsByItsFlag) {
  ASSERT_NO_FATAL_FAILURE(Load({.kill = Component("KillEvent60", Moves(false))}));
  EXPECT_EQ(Script().PhaseGroups().size(), 2u);
  // The groups are asked for again after the flag changes, so the list has to follow the flag's
  // present value. The cast to a reference throws if the stage holds another script.
  dynamic_cast<KillEvent60&>(Script()).isStageThree = true;
  EXPECT_EQ(Script().PhaseGroups().size(), 3u);
}

TEST_F(RoadKillTest, KillEvent16BurstsItsPropOnArrivalAndARetryShowsItAgain) {
  const Json shot = {{"name", "Shot"}, {"position", {-1, 1.6, 12}}};
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent16"),
                                 .kill = Component("KillEvent16", {{"shot", "/Stage/Shot"}}),
                                 .children = Json::array({shot})}));
  KillGroup(0);
  GameSeconds(0.5);
  EXPECT_TRUE(StageObject("Shot").ActiveSelf()) << "until the agent arrives";
  EXPECT_TRUE(OutOf("Blood").empty());
  // The agent arrives between the two checks, after 0.5 s and before 1.2 s. By then the prop must
  // be hidden and one burst must stand at its position.
  GameSeconds(0.7);
  EXPECT_FALSE(StageObject("Shot").ActiveSelf());
  ASSERT_EQ(OutOf("Blood").size(), 1u);
  EXPECT_LT(glm::distance(OutOf("Blood").front()->GetTransform().Position(), Vec3{-1, 1.6f, 12}), 1e-4f);
  GameSeconds(3);
  EXPECT_TRUE(OutOf("Blood").empty()) << "back in its pool after 3 s";
  // The retry must undo both effects of the phase: the hidden prop and the advanced count.
  Stages().ReTry();
  EXPECT_TRUE(StageObject("Shot").ActiveSelf());
  EXPECT_EQ(Script().count, 0);
}

TEST_F(RoadKillTest, KillEvent29StopsTheRoadWhenTheCarArrivesAndWidensTheCameras) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent29", {{"rode", RoadPath}}),
                                 .kill = Component("KillEvent29", {{"event29", "/Stage"}}),
                                 .isCarStage = true,
                                 .groups = {{1, 1, 1}, {1}, {1}}}));
  GameSeconds(1);
  KillGroup(0);
  // The car needs 16.5 / 10.5, about 1.57 s, to arrive. The check at 0.5 s finds it under way and
  // the one at 1.8 s finds it there.
  GameSeconds(0.5);
  EXPECT_TRUE(engine.Tweens().IsTweening(Road())) << "the road runs until the car arrives";
  // 16.5 units at 10.5 a second.
  GameSeconds(1.3);
  EXPECT_FALSE(engine.Tweens().IsTweening(Road()));
  const float stopped = Road().LocalPosition().x;
  // The road slides towards negative x. Being past -10 shows that it had really run and was not
  // put back to its start.
  EXPECT_LT(stopped, -10);
  GameSeconds(1);
  EXPECT_EQ(Road().LocalPosition().x, stopped) << "stopped where it was, not put back";
  EXPECT_NEAR(Cameras().GetCamera(VirtualCameraType::LastFire)->FieldOfView(), 110, 1e-3f);
}

TEST_F(RoadKillTest, KillEvent20KeepsTheCountItTookAtTheFirstSwitchOn) {
  ASSERT_NO_FATAL_FAILURE(Start({.kill = Component("KillEvent20"), .groups = {{1, 1, 1}, {1}, {1}}}));
  auto& script = dynamic_cast<KillEvent20&>(Script());
  // The count was left out of the fields, so it comes from the first group's three targets.
  EXPECT_EQ(script.count1, 3);
  // A designer's number is kept.
  script.count1 = 2;
  // The retry switches the script on again. As `count1` is no longer 0, it must not be taken from
  // the group a second time.
  Stages().ReTry();
  EXPECT_EQ(script.count1, 2);
  StartStage();
  // Two of the three targets die and the third lives on, so the phase can only end through the
  // changed count and not because the group is empty.
  Target(0, 0).Hit();
  Target(0, 1).Hit();
  EXPECT_EQ(Script().count, 1) << "two deaths end the phase";
}

}  // namespace
}  // namespace sa::test
