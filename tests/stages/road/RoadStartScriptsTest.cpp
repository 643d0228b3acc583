/*
 * Runs the road stages' start scripts in small stages built by `RoadScriptFixture` and checks what
 * they do to the car, the agent, the camera, the road and other vehicles. `Load` leaves a stage
 * set up and waiting, `StartStage` or `Start` lets the opening run, and `GameSeconds` moves the
 * game's time on. `Stages().ReTry()` then has to bring back the state from before the start. Most
 * suites take their expectations from rows of parameters, and the few behaviours that belong to
 * one script have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "RoadScriptFixture.h"
#include "aiming/PlayerCarController.h"
#include "aiming/RoadScroll.h"
#include "core/GameTypes.h"
#include "core/Utility.h"
#include "stages/start/StartEvent16.h"
#include "stages/start/StartEvent29.h"
#include "stages/start/StartEvent30.h"
#include "stages/start/StartEvent31.h"
#include "stages/start/StartEvent32.h"
#include "stages/start/StartEvent60.h"

namespace sa::test {
namespace {

// Names the object the fixture places at the origin, so the road's position reads directly as the
// distance scrolled. This constant and `Bus` have to stay above the tables that use them, since
// objects in one source file are initialised from top to bottom.
const Json RoadPath = "/Stage/Road";
/// The background vehicle some rows send off at the start.
const Json Bus = {{"name", "Bus"},
                  {"position", {0, 1.5, 30}},
                  {"components", Json::array({{{"type", "CarMoveController"}}})}};

/// One start script's set-up: where the vehicle and the agent are left and how.
struct StartCase {
  // Doubles as the suffix of the test's name, so it must be unique in the table and made of
  // letters and digits. The rows fill these fields by position: a new field needs a default value
  // and a place at the end, or each row has to change.
  const char* name;
  Json script;
  bool isCarStage;
  bool seated;                  ///< the agent rides in the car (and the car is shown)
  // Left empty, the position check is skipped. The seated rows give the car's position and leave
  // out the agent's, which is checked as an offset from the car instead.
  std::optional<Vec3> carAt;    ///< the car's world position, where the row sets it
  std::optional<Vec3> agentAt;  ///< the agent's world position, where the row sets it
  float yaw;                    ///< the agent's world heading, degrees
  float fov;                    ///< the Default camera's field of view once eased
  CarType body = CarType::Default;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

/// The car's rotation is the identity in these stages, so a heading relative to it is a world one.
const StartCase StartCases[] = {
    {"StartEvent16", Component("StartEvent16"), false, false, {}, Vec3{-3, 1.6f, 5}, 0, 46},
    {"StartEvent17ByCar", Component("StartEvent17"), true, true, Vec3{-7.6f, 1.5f, 10}, {}, 15, 70},
    {"StartEvent17OnFoot", Component("StartEvent17"), false, false, {}, Vec3{-7.6f, 1.5f, 10}, 15, 70},
    {"StartEvent18ByCar", Component("StartEvent18"), true, true, Vec3{-7.6f, 1.5f, 10}, {}, -15, 70},
    {"StartEvent18OnFoot", Component("StartEvent18"), false, false, {}, Vec3{-7.6f, 1.5f, 10}, -15, 70},
    {"StartEvent19ByCar", Component("StartEvent19"), true, true, Vec3{-7.6f, 1.5f, 10}, {}, 0, 70},
    {"StartEvent20",
     Component("StartEvent20", {{"rode", RoadPath}}),
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90,
     60},
    {"StartEvent21",
     Component("StartEvent21", {{"rode", RoadPath}}),
     true,
     true,
     Vec3{-7.6f, 1.5f, 10},
     {},
     90,
     65},
    {"StartEvent23",
     Component("StartEvent23", {{"rode", RoadPath}}),
     true,
     true,
     Vec3{-4.31f, 1.5f, 15.5f},
     {},
     -30,
     70},
    {"StartEvent24",
     Component("StartEvent24", {{"rode", RoadPath}}),
     true,
     true,
     Vec3{-4.31f, 1.5f, 15.5f},
     {},
     -30,
     70},
    {"StartEvent28",
     Component("StartEvent28", {{"rode", RoadPath}}),
     true,
     true,
     Vec3{16.54f, 1.5f, 10.97f},
     {},
     90,
     70},
    {"StartEvent29",
     Component("StartEvent29", {{"rode", RoadPath}}),
     true,
     true,
     Vec3{21.77f, 1.5f, 15.77f},
     {},
     15,
     70},
    {"StartEvent30",
     Component("StartEvent30", {{"rode", RoadPath}}),
     true,
     true,
     Vec3{1.09f, 1.5f, 10.77f},
     {},
     90,
     70,
     CarType::Bus},
    {"StartEvent32",
     Component("StartEvent32"),
     true,
     true,
     Vec3{-4.72f, 1.5f, 7.78f},
     {},
     90,
     60,
     CarType::Bus},
    {"StartEvent60",
     Component("StartEvent60",
               {{"startPosition", {2, 1.6, -3}}, {"startRotate", {0, 40, 0}}, {"virtualCameraField", 58}}),
     false,
     false,
     {},
     Vec3{2, 1.6f, -3},
     40,
     58},
};

// Holds the pose check that both tests below share, so that the first set-up and a retry are
// measured against the same row.
class RoadStartPoseTest : public RoadScriptFixture, public ::testing::WithParamInterface<StartCase> {
 protected:
  void ExpectPose() {
    const StartCase& c = GetParam();
    EXPECT_EQ(Seated(), c.seated);
    EXPECT_EQ(CarShown(), c.seated) << "the car is shown exactly when the agent rides it";
    if (c.carAt) {
      EXPECT_LT(glm::distance(CarBody().Position(), *c.carAt), 1e-3f);
    }
    if (c.agentAt) {
      EXPECT_LT(glm::distance(AgentPosition(), *c.agentAt), 1e-3f);
    }
    if (c.seated) {
      const Vec3 seat =
          c.body == CarType::Bus ? PlayerCarController::BusSeat : PlayerCarController::DefaultSeat;
      // A seated agent is a child of the car, so its local position is the seat's offset, whatever
      // place the car has in the world. The offset depends on the body, which is why the row's
      // `body` picks the expected seat.
      EXPECT_LT(glm::distance(Player().GetTransform().LocalPosition(), seat), 1e-3f);
      EXPECT_EQ(Car().carType, c.body);
    }
    // The remainder folds the difference into -180 to 180, so headings a full turn apart count as
    // equal. For a row of -15 and a reading of 345 the difference is 360, which folds to 0.
    EXPECT_NEAR(std::remainder(AgentYaw() - c.yaw, 360.0f), 0, 0.1f);
  }
};

TEST_P(RoadStartPoseTest, SetUpLeavesTheVehicleAndTheAgentWhereTheRowSays) {
  const StartCase& c = GetParam();
  // Uses `Load` and not `Start`, because the pose has to be in place while the stage still waits
  // in the menu. `Bus` is added to each row's stage, whether or not the script names it.
  ASSERT_NO_FATAL_FAILURE(
      Load({.start = c.script, .isCarStage = c.isCarStage, .children = Json::array({Bus})}));
  ExpectPose();
  // The pose is checked before any time passes, but the field of view is eased to its value, so it
  // gets 0.35 s to arrive.
  GameSeconds(0.35);
  EXPECT_NEAR(DefaultCamera().FieldOfView(), c.fov, 1e-3f);
}

TEST_P(RoadStartPoseTest, RetryAfterPlayingLeavesTheSamePose) {
  const StartCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      Load({.start = c.script, .isCarStage = c.isCarStage, .children = Json::array({Bus})}));
  StartStage();
  // Gives the opening time to move things away from the set-up pose. No time passes between the
  // retry and the check, so the retry has to restore the pose at once and not over later frames.
  GameSeconds(3);
  Stages().ReTry();
  ExpectPose();
}

INSTANTIATE_TEST_SUITE_P(Scripts, RoadStartPoseTest, ::testing::ValuesIn(StartCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RoadStartTest : public RoadScriptFixture {};

// The car is placed at `CarWaits` but stays hidden and empty. The position is read again after 2 s
// to show that it holds once play has begun.
TEST_F(RoadStartTest, StartEvent16ParksTheCarWithoutSeatingTheAgent) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent16")}));
  EXPECT_LT(glm::distance(CarBody().LocalPosition(), StartEvent16::CarWaits), 1e-4f);
  EXPECT_FALSE(Seated());
  EXPECT_FALSE(CarShown());
  GameSeconds(2);
  EXPECT_LT(glm::distance(CarBody().LocalPosition(), StartEvent16::CarWaits), 1e-4f) << "nothing drives it";
  EXPECT_EQ(Game().state, PlayerState::Game);
}

TEST_F(RoadStartTest, StartEvent19OnFootKeepsTheHeadingItFinds) {
  ASSERT_NO_FATAL_FAILURE(Load({.start = Component("StartEvent19")}));
  // Turns the agent after loading, so that the retry runs the set-up again on a heading the script
  // did not choose. Afterwards the position must be the script's own, while the 33 degrees must
  // survive.
  Player().GetTransform().SetLocalEulerAngles({0, 33, 0});
  Stages().ReTry();
  EXPECT_NEAR(std::remainder(AgentYaw() - 33, 360.0f), 0, 0.1f);
  EXPECT_LT(glm::distance(AgentPosition(), {-7.6f, 1.5f, 10}), 1e-3f);
}

/// A walk-in layout's opening: by car the car drives to x 0.8 carrying the agent; on foot the
/// agent runs to its first vantage point and ends facing +z.
struct WalkInCase {
  // The first twelve characters must be the script's type, because the test cuts them out to build
  // the component: "StartEvent17ByCar" gives "StartEvent17". The rest tells the car and foot rows
  // apart in the test names.
  const char* name;
  bool isCarStage;
  Vec3 end;       ///< the car's (by car) or the agent's (on foot) world position once the opening is over
  float seconds;  ///< game seconds the opening takes at most
};

void PrintTo(const WalkInCase& c, std::ostream* out) { *out << c.name; }

class WalkInTest : public RoadScriptFixture, public ::testing::WithParamInterface<WalkInCase> {};

// Looks at the opening twice: at 0.5 s, when the state must still be `Move`, and at the row's time
// limit, when the car or the agent must have arrived and the state must be `Game`. A row's limit
// therefore has to be longer than both the opening and that first half second.
TEST_P(WalkInTest, TheOpeningDrivesTheCarOrWalksTheAgentIn) {
  const WalkInCase& c = GetParam();
  const std::string script = std::string(c.name).substr(0, 12);
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component(script.c_str()), .isCarStage = c.isCarStage}));
  // Past the on-foot opening's first turn.
  GameSeconds(0.5);
  EXPECT_EQ(Game().state, PlayerState::Move) << "under way";
  // Runs what is left of the row's limit. A car row of 1.2 s gets another 0.7 s, which covers the
  // slower drive: 8.4 units at 8 a second take 1.05 s. A foot row allows 2.3 s for 2.1 s of turns
  // and running.
  GameSeconds(c.seconds - 0.5);
  if (c.isCarStage) {
    EXPECT_LT(glm::distance(CarBody().Position(), c.end), 1e-3f);
    EXPECT_TRUE(Seated()) << "the agent rides along";
  } else {
    EXPECT_LT(glm::distance(AgentPosition(), c.end), 1e-3f);
    EXPECT_NEAR(std::remainder(AgentYaw(), 360.0f), 0, 0.5f);
    EXPECT_LT(glm::distance(CarBody().Position(), PlayerCarController::Instance()->GetTransform().Position()),
              1e-6f);
    EXPECT_FALSE(CarShown()) << "no car on a foot stage";
  }
  EXPECT_EQ(Game().state, PlayerState::Game);
}

// Car: 8.4 units at 9 or 8 a second; foot: a 0.3 s turn, the 1.5 s run, a 0.3 s turn back.
INSTANTIATE_TEST_SUITE_P(Layouts, WalkInTest,
                         ::testing::Values(WalkInCase{"StartEvent17ByCar", true, {0.8f, 1.5f, 10}, 1.2f},
                                           WalkInCase{"StartEvent17OnFoot", false, {1.45f, 1.6f, 6.9f}, 2.3f},
                                           WalkInCase{"StartEvent18ByCar", true, {0.8f, 1.5f, 10}, 1.2f},
                                           WalkInCase{"StartEvent18OnFoot", false, {0.5f, 1.6f, 10}, 2.3f},
                                           WalkInCase{"StartEvent19ByCar", true, {0.8f, 1.5f, 10}, 1.2f},
                                           WalkInCase{"StartEvent19OnFoot", false, {1.45f, 1.6f, 9}, 2.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

/// How a road script scrolls its road once the stage starts.
struct RoadCase {
  const char* script;
  bool loops;  ///< restarts at -150 for ever; otherwise runs once to -200 and stays
};

class RoadScrollTest : public RoadScriptFixture, public ::testing::WithParamInterface<RoadCase> {
 protected:
  // Starts the row's script on a car stage with its road set. A failed assertion in here only
  // leaves this function, so the tests wrap the call in `ASSERT_NO_FATAL_FAILURE` to stop as well.
  void StartScrolling() {
    Json fields = {{"rode", RoadPath}};
    // The one road script here whose vehicle is required.
    if (std::string(GetParam().script) == "StartEvent22") fields["bus"] = "/Stage/Bus";
    ASSERT_NO_FATAL_FAILURE(Start(
        {.start = Component(GetParam().script, fields), .isCarStage = true, .children = Json::array({Bus})}));
  }
};

TEST_P(RoadScrollTest, TheRoadRunsAtTheRoadSpeedAndLoopsOrStopsAtItsEnd) {
  ASSERT_NO_FATAL_FAILURE(StartScrolling());
  GameSeconds(2);
  const float early = Road().LocalPosition().x;
  // The road moves towards negative X. At 7 units a second it should stand near -14 after 2 s, and
  // the tolerance of 0.4 allows for a few frames more or less.
  EXPECT_NEAR(early, -Utility::roadSpeed * 2, 0.4f);
  EXPECT_NEAR(Road().LocalPosition().z, 0, 1e-6f) << "only along X";
  // Past the end of the first run (150 / 7 = 21.4 s; 200 / 7 = 28.6 s).
  GameSeconds(30);
  const float late = Road().LocalPosition().x;
  if (GetParam().loops) {
    EXPECT_GT(late, RoadScroll::LoopEnd);
    // Works out where a looping road stands after 32 s in all. It would have covered 7 * 32 = 224
    // units; taking away one full run of 150 leaves 74, so about -74 is expected. `LoopEnd` is
    // negative, hence the minus sign in the divisor.
    EXPECT_NEAR(late, -std::fmod(Utility::roadSpeed * 32, -RoadScroll::LoopEnd), 0.5f) << "restarted from 0";
  } else {
    EXPECT_NEAR(late, RoadScroll::OnceEnd, 1e-3f);
    // Ten more seconds show that the road rests at its end. The tween must also be gone by then,
    // not merely holding the road in place.
    GameSeconds(10);
    EXPECT_NEAR(Road().LocalPosition().x, RoadScroll::OnceEnd, 1e-3f) << "never loops";
    EXPECT_FALSE(engine.Tweens().IsTweening(Road()));
  }
}

TEST_P(RoadScrollTest, ARetryPutsTheRoadBackAndKillsItsTween) {
  ASSERT_NO_FATAL_FAILURE(StartScrolling());
  GameSeconds(3);
  // Makes sure there is something to undo: after 3 s the road should be near -21. Without this, a
  // road that had never moved would pass the checks that follow.
  ASSERT_LT(Road().LocalPosition().x, -10);
  Stages().ReTry();
  EXPECT_LT(glm::length(Road().LocalPosition()), 1e-6f);
  EXPECT_FALSE(engine.Tweens().IsTweening(Road()));
  // Lets time run after the retry, since a tween that was still alive would move the road again
  // even though its position had just been reset.
  GameSeconds(2);
  EXPECT_LT(glm::length(Road().LocalPosition()), 1e-6f) << "still until the next start";
  StartStage();
  GameSeconds(1);
  // One second after the new start the road should be near -7. Had it carried on from where the
  // retry caught it, it would be near -28.
  EXPECT_NEAR(Road().LocalPosition().x, -Utility::roadSpeed, 0.4f) << "scrolls from the start again";
}

INSTANTIATE_TEST_SUITE_P(Scripts, RoadScrollTest,
                         ::testing::Values(RoadCase{"StartEvent20", true}, RoadCase{"StartEvent21", true},
                                           RoadCase{"StartEvent23", false}, RoadCase{"StartEvent24", false},
                                           RoadCase{"StartEvent28", true}, RoadCase{"StartEvent29", true},
                                           RoadCase{"StartEvent30", true}, RoadCase{"StartEvent31", true},
                                           RoadCase{"StartEvent22", true}, RoadCase{"StartEvent25", true}),
                         [](const auto& info) { return std::string(info.param.script); });

class RodeStopTest : public RoadScriptFixture, public ::testing::WithParamInterface<const char*> {};

// Stopping differs from a retry: the tween's motion ends but the road keeps its place, so the car
// seems to halt where it is.
TEST_P(RodeStopTest, StopsTheRoadWhereItIsWithoutPuttingItBack) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component(GetParam(), {{"rode", RoadPath}}), .isCarStage = true}));
  GameSeconds(2);
  const std::string name = GetParam();
  // `RodeStop` is called on the concrete script type, so each script needs a line of its own here.
  // The cast to a reference throws if the stage holds another script. A name added to the suite
  // without such a line would leave the road running and fail the last check.
  if (name == "StartEvent29") dynamic_cast<StartEvent29&>(*CurrentStage().startEvent).RodeStop();
  if (name == "StartEvent30") dynamic_cast<StartEvent30&>(*CurrentStage().startEvent).RodeStop();
  if (name == "StartEvent31") dynamic_cast<StartEvent31&>(*CurrentStage().startEvent).RodeStop();
  const float stopped = Road().LocalPosition().x;
  // Two seconds at 7 units a second give about -14, so a value below -10 shows that the road had
  // been moving and that the stop did not send it back to 0.
  EXPECT_LT(stopped, -10);
  GameSeconds(2);
  // Compared exactly on purpose: once stopped, nothing should write the position, so not even a
  // small drift is accepted.
  EXPECT_EQ(Road().LocalPosition().x, stopped);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RodeStopTest,
                         ::testing::Values("StartEvent29", "StartEvent30", "StartEvent31"),
                         [](const auto& info) { return std::string(info.param); });

class StartEvent60RoadTest : public RoadScriptFixture, public ::testing::WithParamInterface<bool> {};

// Covers both values of `isMoveRoad` with the same road named. The still row shows that naming a
// road is not enough to move it: it must stay at 0 and have no tween. A lens is given because this
// script logs a fault when `virtualCameraField` is left out.
TEST_P(StartEvent60RoadTest, ScrollsItsRoadAlongWorldXOnlyWhenAsked) {
  const bool moving = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      Start({.start = Component("StartEvent60",
                                {{"road", RoadPath}, {"isMoveRoad", moving}, {"virtualCameraField", 55}})}));
  GameSeconds(2);
  EXPECT_NEAR(Road().Position().x, moving ? -StartEvent60::RoadSpeed * 2 : 0, 0.5f);
  EXPECT_EQ(engine.Tweens().IsTweening(Road()), moving);
  if (!moving) return;
  // 100 / 15 = 6.7 s a run: at 8 s it has restarted from 0.
  GameSeconds(6);
  // In 8 s the road covers 15 * 8 = 120 units, one full run of 100 and 20 of the next, so it
  // should stand near -20.
  EXPECT_NEAR(Road().Position().x, -std::fmod(StartEvent60::RoadSpeed * 8, 100.0f), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Roads, StartEvent60RoadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Moving" : "Still"; });

/// A vehicle or a civilian car that a road script sets off at the start, and the field naming it.
struct SetOffCase {
  const char* name;
  Json script;
  // The object added to the stage. Its "name" has to match the end of the path in `script`, and
  // the test also uses it to find the object.
  Json vehicle;
};

void PrintTo(const SetOffCase& c, std::ostream* out) { *out << c.name; }

// Its `point` lies 4 units from where it stands, from z 30 to z 26, which leaves room for the move
// of more than 1 unit that the test asks for.
const Json Civilian = {{"name", "Civilian"},
                       {"position", {4, 1.5, 30}},
                       {"components", Json::array({{{"type", "DrivePeople"}, {"point", {4, 1.5, 26}}}})}};

class SetOffTest : public RoadScriptFixture, public ::testing::WithParamInterface<SetOffCase> {};

// Follows one vehicle through three phases: parked while the stage waits, moving once it starts,
// and back in its place after a retry. The parked position is read from the loaded stage, so a row
// needs no expected coordinates.
TEST_P(SetOffTest, TheStartSetsTheVehicleOffAndARetryStopsItAndPutsItBack) {
  const SetOffCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      Load({.start = c.script, .isCarStage = true, .children = Json::array({c.vehicle})}));
  Transform& vehicle = StageObject(c.vehicle["name"]).GetTransform();
  const Vec3 parked = vehicle.Position();
  // A second in the menu catches a vehicle that sets off by itself on loading and not through the
  // start script.
  GameSeconds(1);
  EXPECT_LT(glm::distance(vehicle.Position(), parked), 1e-4f) << "waits for the start";
  StartStage();
  GameSeconds(1);
  EXPECT_GT(glm::distance(vehicle.Position(), parked), 1);
  Stages().ReTry();
  // The tween is checked as well as the position, because a live one would carry the vehicle off
  // again on the next frame.
  EXPECT_FALSE(engine.Tweens().IsTweening(vehicle));
  EXPECT_LT(glm::distance(vehicle.Position(), parked), 1e-4f);
}

// `StartEvent25` has two rows, one for `people` and one for `people2`. Each leaves the other field
// out, so the script has to work with either one alone.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SetOffTest,
    ::testing::Values(
        SetOffCase{"StartEvent22", Component("StartEvent22", {{"rode", RoadPath}, {"bus", "/Stage/Bus"}}),
                   Bus},
        SetOffCase{"StartEvent25",
                   Component("StartEvent25", {{"rode", RoadPath}, {"people", "/Stage/Civilian"}}), Civilian},
        SetOffCase{"StartEvent25Second",
                   Component("StartEvent25", {{"rode", RoadPath}, {"people2", "/Stage/Civilian"}}), Civilian},
        SetOffCase{"StartEvent31", Component("StartEvent31", {{"rode", RoadPath}, {"car", "/Stage/Bus"}}),
                   Bus}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the heading early and late because the agent turns by 90 degrees and back: the first and
// last headings are the same. The late check also finds the car and the agent in separate places,
// the agent at `Landing`.
TEST_F(RoadStartTest, StartEvent32DrivesTheBusUpAndJumpsTheAgentOff) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent32"), .isCarStage = true}));
  GameSeconds(0.3);
  EXPECT_NEAR(std::remainder(AgentYaw() - 90, 360.0f), 0, 0.5f) << "no turn before 0.4 s";
  GameSeconds(3);
  EXPECT_LT(glm::distance(CarBody().Position(), {0.11f, 1.5f, 7.78f}), 1e-3f);
  EXPECT_LT(glm::distance(AgentPosition(), StartEvent32::Landing), 1e-3f);
  EXPECT_NEAR(std::remainder(AgentYaw() - 90, 360.0f), 0, 0.5f) << "turned by 90 and back";
  // The set-up row for this script expects a field of view of 60, so 46 shows that the opening
  // changed the lens.
  EXPECT_NEAR(DefaultCamera().FieldOfView(), 46, 1e-3f);
}

}  // namespace
}  // namespace sa::test
