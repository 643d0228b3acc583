#include <optional>
#include <string>

#include "StartEndFixture.h"
#include "core/GameController.h"
#include "stages/ElvatorController.h"
#include "stages/end/EndEventForward.h"

namespace sa {
namespace {

std::string Printed(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// Every end test starts from StartEvent3's pose: (0, 1.6, -4.4), facing +z.
const Json StartScript = {{"type", "StartEvent3"}};
/// Frame-rate slack of a completion time: the timer fires in the first frame past it.
constexpr double FrameSlack = 1.5 / 60;
/// Game seconds after `OnEvent` at which a row's `pointLater` holds.
constexpr double LaterSeconds = 3;

/// Where the agent is a given time into the exit: the order of its steps shows there.
struct EarlyPoint {
  double seconds;  ///< game seconds after `OnEvent`
  Vec3 point;      ///< world position
};

/// One end script, when it completes the stage and where its exit takes the agent.
struct EndCase {
  const char* name;
  Json scripts;                    ///< end components on the stage's root
  double seconds;                  ///< game seconds from `OnEvent` to the cleared panel
  Vec3 pointLater;                 ///< the agent's world position `LaterSeconds` after `OnEvent`
  std::optional<float> yawLater;   ///< its world yaw then, where the script fixes it
  bool letsGoOfTheCamera = false;  ///< the Default camera no longer follows the agent once cleared
  std::optional<EarlyPoint> early;
  Json children = Json::array();  ///< extra objects of the stage
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

Json Script(const char* type) { return Json::array({{{"type", type}}}); }

const Vec3 Start{0, 1.6f, -4.4f};

/// An elevator end script pointed at the stage's `Elevator`.
Json ElevatorScript(const char* type) {
  return Json::array({{{"type", type}, {"elvator", "/Stage/Elevator"}}});
}

/// The stage's elevator, bare: four leaves and a car, each an empty object at the origin.
Json ElevatorShaft() {
  Json parts = Json::array();
  for (const char* part : {"DoorL", "DoorL1", "DoorR", "DoorR1", "Car"}) parts.push_back({{"name", part}});
  return Json::array({{{"name", "Elevator"},
                       {"components",
                        {{{"type", "ElvatorController"},
                          {"elvatorL", "/Stage/Elevator/DoorL"},
                          {"elvatorL1", "/Stage/Elevator/DoorL1"},
                          {"elvatorR", "/Stage/Elevator/DoorR"},
                          {"elvatorR1", "/Stage/Elevator/DoorR1"},
                          {"elvator", "/Stage/Elevator/Car"}}}},
                       {"children", parts}}});
}

const EndCase EndCases[] = {
    // Turns on the spot for 0.3 s before it runs.
    {.name = "EndEvent1",
     .scripts = Script("EndEvent1"),
     .seconds = 1,
     .pointLater = {3.32f, 1.6f, -4.424f},
     .early = EarlyPoint{0.25, Start}},
    {.name = "EndEvent3",
     .scripts = Script("EndEvent3"),
     .seconds = 1,
     .pointLater = {0, 1.6f, 1.3f},
     .letsGoOfTheCamera = true},
    {.name = "EndEvent3_1",
     .scripts = Script("EndEvent3_1"),
     .seconds = 0.3,
     .pointLater = Start,
     .yawLater = 270},
    {.name = "EndEvent4",
     .scripts = Script("EndEvent4"),
     .seconds = 0.7,
     .pointLater = {0, 1.6f, -2},
     .letsGoOfTheCamera = true},
    // Completes on its timer while the agent is still on the second run, into the car.
    {.name = "EndEvent6",
     .scripts = ElevatorScript("EndEvent6"),
     .seconds = 2.5,
     .pointLater = {10.32f, 1.6f, 5},
     .letsGoOfTheCamera = true,
     .early = EarlyPoint{1.5, {5.93f, 1.6f, 5}},
     .children = ElevatorShaft()},
    {.name = "EndEvent7",
     .scripts = Script("EndEvent7"),
     .seconds = 0.7,
     .pointLater = {0, 1.6f, 7.11f},
     .letsGoOfTheCamera = true},
    {.name = "EndEvent8",
     .scripts = ElevatorScript("EndEvent8"),
     .seconds = 2.5,
     .pointLater = {0, 1.6f, 13.42f},
     .letsGoOfTheCamera = true,
     .early = EarlyPoint{1.5, {0, 1.6f, 7.9f}},
     .children = ElevatorShaft()},
    // The leap covers 1.5 ahead in 0.5 s, then the run goes on to its point.
    {.name = "EndEvent9",
     .scripts = Script("EndEvent9"),
     .seconds = 1.4,
     .pointLater = {-4.84f, 1.6f, 7.11f},
     .early = EarlyPoint{0.45, {0, 1.6f, -3.05f}}},
    // 100 ahead in 1.5 s: long arrived by then.
    {.name = "EndEvent11", .scripts = Script("EndEvent11"), .seconds = 1, .pointLater = {0, 1.6f, 95.6f}},
    {.name = "EndEvent15",
     .scripts = Script("EndEvent15"),
     .seconds = 1.5,
     .pointLater = {0.7f, 1.6f, 17.17f},
     .yawLater = 180},
    // Walking ahead at 1.5 units per second for the whole 3 s.
    {.name = "EndEventForward",
     .scripts = Script("EndEventForward"),
     .seconds = 1,
     .pointLater = {0, 1.6f, 0.1f},
     .letsGoOfTheCamera = true},
    // Turned round on the spot in 0.3 s, then walking towards -z for 2.7 s.
    {.name = "EndEvent36",
     .scripts = Json::array({{{"type", "EndEvent36"}, {"forward", "/Stage/Forward"}}}),
     .seconds = 1.3,
     .pointLater = {0, 1.6f, -8.45f},
     .yawLater = 180,
     .letsGoOfTheCamera = true,
     .early = EarlyPoint{0.25, Start},
     .children = Json::array({{{"name", "Forward"}, {"components", {{{"type", "EndEventForward"}}}}}})},
};

class EndScriptTest : public test::StartEndFixture, public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetUpStage() {
    Json scripts = Json::array({StartScript});
    for (const Json& script : GetParam().scripts) scripts.push_back(script);
    PlaceScripts(scripts, GetParam().children);
    LoadGame();
  }
  bool CameraFollowsAgent() {
    return Camera(VirtualCameraType::Default).Follow().Get() ==
           &PlayerController::Instance()->GetGameObject();
  }
};

TEST_P(EndScriptTest, CompletesTheStageOnItsScheduleBesideTheExit) {
  const EndCase& c = GetParam();
  SetUpStage();
  ASSERT_TRUE(ClearStage()) << "the stage manager hands over to the end script";
  const double start = GameTime();
  EXPECT_FALSE(Cleared()) << "not at once";
  if (c.early) {
    GameSeconds(c.early->seconds);
    EXPECT_LT(glm::length(Agent().Position() - c.early->point), 0.06f) << Printed(Agent().Position());
  }
  ASSERT_GE(SecondsUntilCleared(10), 0) << "never cleared";
  EXPECT_NEAR(GameTime() - start, c.seconds, FrameSlack);
  EXPECT_EQ(!CameraFollowsAgent(), c.letsGoOfTheCamera);
  GameSeconds(LaterSeconds - (GameTime() - start));
  EXPECT_LT(glm::length(Agent().Position() - c.pointLater), 0.05f) << Printed(Agent().Position());
  if (c.yawLater) {
    EXPECT_NEAR(Agent().EulerAngles().y, *c.yawLater, 0.1f);
  }
}

TEST_P(EndScriptTest, PassSwitchCompletesAtOnceWithoutTheExit) {
  SetUpStage();
  Game().pass = true;
  const Vec3 before = Agent().Position();
  const Quat facing = Agent().Rotation();
  ASSERT_TRUE(ClearStage());
  EXPECT_TRUE(Cleared()) << "in the same call";
  GameSeconds(LaterSeconds);
  EXPECT_TRUE(math::ApproxEqual(Agent().Position(), before));
  EXPECT_TRUE(test::SameRotation(Agent().Rotation(), facing));
  EXPECT_TRUE(CameraFollowsAgent());
}

INSTANTIATE_TEST_SUITE_P(Scripts, EndScriptTest, ::testing::ValuesIn(EndCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// An end script whose exit run is cut short, and whether the stage still completes.
struct CutShortCase {
  const char* type;
  bool completes;
};

void PrintTo(const CutShortCase& c, std::ostream* out) { *out << c.type; }

class CutShortRunTest : public test::StartEndFixture, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(CutShortRunTest, OnlyScriptsThatCompleteOnArrivalWaitForIt) {
  PlaceScripts(Json::array({StartScript, {{"type", GetParam().type}}}));
  LoadGame();
  ASSERT_TRUE(ClearStage());
  // Killed without completing: the run never arrives.
  EXPECT_GT(engine.Tweens().KillTarget(Agent()), 0);
  EXPECT_EQ(SecondsUntilCleared(5) >= 0, GetParam().completes);
}

INSTANTIATE_TEST_SUITE_P(Scripts, CutShortRunTest,
                         ::testing::Values(CutShortCase{"EndEvent15", false},
                                           CutShortCase{"EndEvent7", true}),
                         [](const auto& info) { return std::string(info.param.type); });

/// What the elevator does through an elevator exit: the times follow the two 1.5 s runs.
class ElevatorExitTest : public test::StartEndFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  ElvatorController& Elevator() {
    return *CurrentStage().GetGameObject().FindChild("Elevator")->GetComponent<ElvatorController>();
  }
  float LeftLeaf() { return Elevator().elvatorL->GetTransform().LocalPosition().x; }
  float RightLeaf() { return Elevator().elvatorR1->GetTransform().LocalPosition().x; }
  float CarHeight() { return Elevator().elvator->GetTransform().LocalPosition().y; }
  bool CameraFollowsAgentNow() {
    return Camera(VirtualCameraType::Default).Follow().Get() ==
           &PlayerController::Instance()->GetGameObject();
  }
};

TEST_P(ElevatorExitTest, DoorsOpenOnArrivalAtThemAndTheCarRisesOnlyOnceTheAgentIsIn) {
  PlaceScripts(Json::array({StartScript, ElevatorScript(GetParam())[0]}), ElevatorShaft());
  LoadGame();
  ASSERT_TRUE(ClearStage());
  const double start = GameTime();
  GameSeconds(1.4);
  EXPECT_NEAR(LeftLeaf(), 0, 1e-5f) << "shut while the agent runs to them";
  EXPECT_TRUE(CameraFollowsAgentNow()) << "the camera lets go only at the doors";
  GameSeconds(2.1 - (GameTime() - start));
  EXPECT_NEAR(LeftLeaf(), -ElvatorController::OpenOffset, 1e-4f);
  EXPECT_NEAR(RightLeaf(), ElvatorController::OpenOffset, 1e-4f);
  EXPECT_FALSE(CameraFollowsAgentNow());
  GameSeconds(2.9 - (GameTime() - start));
  EXPECT_NEAR(CarHeight(), 0, 1e-5f) << "not before the agent is inside";
  GameSeconds(3.5 - (GameTime() - start));
  EXPECT_GT(CarHeight(), 1) << "rising once he is in, at 3 a second";
}

TEST_P(ElevatorExitTest, WithoutItsElevatorItSaysSoAndStillRunsInAndCompletes) {
  PlaceScripts(Json::array({StartScript, {{"type", GetParam()}}}));
  LoadGame();
  ASSERT_TRUE(ClearStage());
  EXPECT_TRUE(logLines.Contains(std::string("stage script: stages/1~10/1.json (slot 0): /Stage: ") +
                                GetParam() + ".elvator: not set; give it the stage's ElvatorController"));
  EXPECT_NEAR(SecondsUntilCleared(5), 2.5, FrameSlack);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ElevatorExitTest, ::testing::Values("EndEvent6", "EndEvent8"),
                         [](const auto& info) { return std::string(info.param); });

class EndScriptEdgeTest : public test::StartEndFixture {};

TEST_F(EndScriptEdgeTest, EndEvent36WithoutItsForwardSaysSoAndStillCompletesAfterTheTurn) {
  PlaceScripts(Json::array({StartScript, {{"type", "EndEvent36"}}}));
  LoadGame();
  ASSERT_TRUE(ClearStage());
  EXPECT_TRUE(logLines.Contains(
      "stage script: stages/1~10/1.json (slot 0): /Stage: EndEvent36.forward: not set; give "
      "it the stage's EndEventForward"));
  EXPECT_NEAR(SecondsUntilCleared(5), 0.3, FrameSlack);
}

TEST_F(EndScriptEdgeTest, EndEventForwardSetsTheLastShotCameraAtOnce) {
  PlaceScripts(Json::array({StartScript, {{"type", "EndEventForward"}}}));
  LoadGame();
  StartStage();
  TargetAt("Group1/Target").Hit();
  Camera(VirtualCameraType::LastFire).SetFieldOfView(30);
  ASSERT_TRUE(Stages().IsEndEvent());
  EXPECT_FLOAT_EQ(Camera(VirtualCameraType::LastFire).FieldOfView(), 60);
}

}  // namespace
}  // namespace sa
