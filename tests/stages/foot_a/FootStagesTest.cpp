#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aiming/PlayerController.h"
#include "aiming/Stroke.h"
#include "core/GameController.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/CameraView.h"
#include "platform/render/ScreenMapping.h"
#include "stages/ElvatorController.h"
#include "stages/Interaction.h"
#include "stages/InteractionButton.h"
#include "stages/Reinforcement.h"
#include "stages/WindowController.h"
#include "support/GameFixture.h"
#include "targets/Enemy.h"
#include "targets/People.h"
#include "ui/ShownScreen.h"

// The stages of the ferry, the data centre, the hotel corridor, the station, the brewery and the
// shipyard, loaded from their templates in the real game and walked through phase by phase: the
// kill script takes the agent to each vantage point, and from there every target the phase arms
// (and every prop that is the way to one) must be on the player's screen and within a shot's
// reach. A layout moved away from its script's fixed points fails here before anyone plays it.
namespace sa::test {
namespace {

using render::ScreenMapping;

/// Furthest ahead of the gun a stroke's curve reaches with a brisk stroke (docs/stages.md).
constexpr float ReachAhead = 16.0f;
/// Furthest to one side of the gun a stroke reaches, touched down at the screen's other edge.
constexpr float ReachAcross = 6.0f;
/// A target's feet may stand this far below or above the agent's and still meet the gun plane.
constexpr float FeetBelow = 0.33f;
constexpr float FeetAbove = 0.93f;
/// The top of the screen is the heads-up display's.
constexpr float TopMargin = 0.1f * ScreenMapping::LogicalHeight;
constexpr float ChestHeight = 1.1f;
/// Frames the camera gets to settle behind the agent at a vantage point before it is read.
constexpr int SettleFrames = 45;

/// One phase: where its script stands the agent, which way he faces, what he shoots there.
struct Phase {
  Vec3 point;                        ///< the script's vantage point (world)
  float yaw;                         ///< the agent's heading there, degrees
  const char* group;                 ///< the group it arms
  std::vector<const char*> props{};  ///< props under the stage root that are the way to a target
};

struct StageCase {
  const char* name;
  int level;
  std::vector<Phase> phases;
  bool jumpsAWindow = false;         ///< the kill script leaps through the stage's window
  std::optional<Vec3> elevatorExit;  ///< where the end script leaves the agent, inside the car
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << c.name; }

float Heading(const Vec3& v) {
  const float degrees = glm::degrees(std::atan2(v.x, v.z));
  return degrees < 0 ? degrees + 360 : degrees;
}

float YawGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180 ? 360 - d : d;
}

const StageCase Cases[] = {
    {.name = "Ferry", .level = 17, .phases = {{{0, 1.6f, 1.4f}, 180, "Group1", {"Gunman"}}}},
    {.name = "DataCentre",
     .level = 18,
     .phases = {{{0, 1.6f, -4.5f}, 0, "Group1"}, {{0, 1.6f, 4.9f}, 90, "Group2"}},
     .jumpsAWindow = true,
     .elevatorExit = Vec3{10.32f, 1.6f, 5}},
    {.name = "HotelCorridor",
     .level = 19,
     .phases = {{{0, 1.6f, -4.5f}, 0, "Group1"}},
     .elevatorExit = Vec3{0, 1.6f, 13.42f}},
    {.name = "Station",
     .level = 20,
     .phases = {{{0, 1.6f, -5}, 0, "Group1"},
                {{-6.8f, 1.6f, -0.9f}, 270, "Group2"},
                {{-16.94f, 1.6f, -0.9f}, 270, "Group3", {"Station/Drums/Drum3"}}}},
    {.name = "Brewery",
     .level = 21,
     .phases = {{{-0.88f, 1.6f, -4.5f}, 0, "Group1", {"Brewery/BottlingRack/Drum"}},
                {{-0.88f, 1.6f, 4.34f}, 0, "Group2", {"Brewery/HoistButton"}}},
     .jumpsAWindow = true},
    {.name = "Shipyard",
     .level = 22,
     .phases = {{{8.2f, 1.6f, 1.2f}, 0, "Group1", {"Yard/HookDrum/Drum"}},
                {{15.38f, 1.584f, 8.834f}, 43.3f, "Group2"}}},
};

/// The stages whose scripts leap through a window or leave by an elevator.
std::vector<StageCase> WithWindowOrElevator() {
  std::vector<StageCase> some;
  for (const StageCase& c : Cases) {
    if (c.jumpsAWindow || c.elevatorExit) some.push_back(c);
  }
  return some;
}

/// The real game at one of these stages, and the walk through it.
class FootStageFixture : public GameFixture {
 protected:
  GameObject& Root() { return Stages().CurrentStage()->GetGameObject(); }
  Transform& Agent() { return PlayerController::Instance()->GetTransform(); }

  /// Sets the stage of this case up from a new player's store at its level, with every target's
  /// gun held, so the walk through it is not cut short by a shot at the agent.
  void SetUpStage(const StageCase& c) {
    StoreProgress(c.level, c.level - 1);
    LoadGame();
    ASSERT_EQ(StageManager::StagePath(c.level - 1) + ".json",
              std::string(c.level < 21 ? "11~20/" : "21~30/") + std::to_string(c.level) + ".json");
    std::vector<Enemy*> enemies;
    Root().GetComponentsInChildren<Enemy>(enemies, true);
    ASSERT_FALSE(enemies.empty());
    for (Enemy* enemy : enemies) enemy->isFireEnable = false;
  }

  /// Where `object` stands relative to the gun and its heading, and whether the player sees it:
  /// a fault line, or empty when it is a fair shot from here.
  /// A prop (`standing` false) is judged by where it is, not by where its feet are.
  std::string Judge(const GameObject& object, const render::CameraView& view, bool standing = true) {
    const Transform& gun = PlayerController::Instance()->hitPoint->GetTransform();
    const Vec3 at = object.GetTransform().Position();
    Vec3 forward = Agent().Forward();
    forward.y = 0;
    forward = glm::normalize(forward);
    const Vec3 right{forward.z, 0, -forward.x};
    const Vec3 d = at - gun.Position();
    const float ahead = glm::dot(d, forward);
    const float across = glm::dot(d, right);
    const float feet = at.y - Agent().Position().y;
    std::ostringstream fault;
    if (ahead < 1 || ahead > ReachAhead) fault << " is " << ahead << " ahead of the gun;";
    if (std::fabs(across) > ReachAcross) fault << " is " << across << " across;";
    if (standing && (feet < -FeetBelow || feet > FeetAbove))
      fault << " stands " << feet << " off the agent's floor;";
    const Vec3 screen = render::WorldToScreen(view, at + Vec3{0, ChestHeight, 0});
    if (screen.z <= view.nearPlane || screen.x < 0 || screen.x > ScreenMapping::LogicalWidth ||
        screen.y < 0 || screen.y > ScreenMapping::LogicalHeight - TopMargin) {
      fault << " is off the screen at (" << screen.x << ", " << screen.y << ");";
    }
    const std::string text = fault.str();
    return text.empty() ? text : object.Path() + text;
  }

  /// Runs frames until the agent stands at the phase's point, facing its way, in play; at most
  /// 10 s. A run's end hands the state back to Game before a turn or a leap that may follow it.
  bool ArriveAt(const Phase& phase) {
    return FramesUntil(
        [&] {
          const Vec3 at = Agent().Position();
          return Game().state == PlayerState::Game &&
                 std::hypot(at.x - phase.point.x, at.z - phase.point.z) < 0.05f &&
                 YawGap(Heading(Agent().Forward()), phase.yaw) < 1.5f;
        },
        600);
  }

  /// Kills what is left of `group`, one counted death each, as bullets would. The targets are
  /// listed first: a rider's death takes him out of his group onto the road.
  void KillAll(GameObject& group) {
    std::vector<Ref<Enemy>> targets;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
      Enemy* enemy = group.Child(i).GetComponent<Enemy>();
      ASSERT_NE(enemy, nullptr) << group.Child(i).Path() << " is not a target";
      targets.emplace_back(enemy);
    }
    for (const Ref<Enemy>& target : targets) {
      if (Enemy* enemy = target.Get(); enemy && !enemy->GetDeath()) enemy->Death();
    }
  }
};

class FootStagesTest : public FootStageFixture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(FootStagesTest, EveryPhasesTargetsAreInViewAndReachFromTheVantagePointItsScriptRunsTo) {
  const StageCase& c = GetParam();
  SetUpStage(c);
  StartStage();
  for (std::size_t i = 0; i < c.phases.size(); ++i) {
    const Phase& phase = c.phases[i];
    SCOPED_TRACE("phase " + std::to_string(i));
    GameObject* group = Root().FindChild(phase.group);
    ASSERT_NE(group, nullptr) << phase.group;
    ASSERT_TRUE(ArriveAt(phase)) << "the agent never stood at the vantage point facing " << phase.yaw
                                 << " (he faces " << Heading(Agent().Forward()) << ")";
    FramesUntil([this] { return !engine.Cameras().IsBlending(); }, 180);
    Frames(SettleFrames);
    const GameObject* camera = engine.Cameras().MainCamera();
    ASSERT_NE(camera, nullptr);
    const render::CameraView view = RenderSystem::ViewOf(*camera);
    ASSERT_GT(group->ChildCount(), 0u);
    for (std::size_t t = 0; t < group->ChildCount(); ++t) EXPECT_EQ(Judge(group->Child(t), view), "");
    for (const char* prop : phase.props) {
      const GameObject* object = Root().FindChild(prop);
      ASSERT_NE(object, nullptr) << prop;
      EXPECT_EQ(Judge(*object, view, false), "");
    }
    KillAll(*group);
  }
  EXPECT_EQ(TargetManager::Instance()->targetCount, 0) << "a target outside the phases' groups";
  EXPECT_TRUE(FramesUntil([] { return ShownScreen::Now().screen == UiScreen::Cleared; }, 900))
      << "the stage never cleared";
}

using FootStagePropsTest = FootStagesTest;

TEST_P(FootStagePropsTest, TheWindowLeapBreaksThePaneAndTheElevatorExitEndsInsideTheCar) {
  const StageCase& c = GetParam();
  SetUpStage(c);
  WindowController* window = Root().GetComponentInChildren<WindowController>();
  ElvatorController* elevator = Root().GetComponentInChildren<ElvatorController>();
  ASSERT_EQ(window != nullptr, c.jumpsAWindow);
  ASSERT_EQ(elevator != nullptr, c.elevatorExit.has_value());
  StartStage();
  for (std::size_t i = 0; i < c.phases.size(); ++i) {
    GameObject* group = Root().FindChild(c.phases[i].group);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(ArriveAt(c.phases[i]));
    if (i == 1 && window) {
      EXPECT_FALSE(window->full->IsActiveInHierarchy()) << "the agent leapt through a whole pane";
    }
    KillAll(*group);
  }
  if (!c.elevatorExit) return;
  ASSERT_TRUE(FramesUntil([&] { return glm::length(Agent().Position() - *c.elevatorExit) < 0.05f; }, 600))
      << "the end script never brought the agent into the car";
  // The car's floor, in the elevator's own frame: 2.3 wide and 4.5 deep behind the doorway.
  const Vec3 local = glm::inverse(elevator->elvator->GetTransform().Rotation()) *
                     (Agent().Position() - elevator->elvator->GetTransform().Position());
  EXPECT_LT(std::fabs(local.x), 1.15f - 0.3f);
  EXPECT_GT(local.z, 0.1f + 0.3f);
  EXPECT_LT(local.z, 4.6f - 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Templates, FootStagesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Templates, FootStagePropsTest, ::testing::ValuesIn(WithWindowOrElevator()),
                         [](const auto& info) { return std::string(info.param.name); });

/// What a player does to a stage's prop or mover at one phase, and who falls for it.
struct Outcome {
  const char* name;
  int level;
  std::size_t phase;               ///< index into the stage's phases
  const char* what;                ///< the prop set off, or the target shot
  bool shootTarget = false;        ///< `what` is a target, shot once it stands where `waitNear` says
  std::optional<Vec3> waitNear{};  ///< act once `waitFor` comes within `nearWithin` of this point (x, z)
  const char* waitFor = nullptr;   ///< the mover that is waited for
  float nearWithin = 0.1f;
  std::vector<const char*> falls;     ///< targets it kills
  std::vector<const char*> stands{};  ///< targets it spares
};

void PrintTo(const Outcome& c, std::ostream* out) { *out << c.name; }

const Outcome Outcomes[] = {
    {.name = "FerryGunmansVolley",
     .level = 17,
     .phase = 0,
     .what = "Gunman",
     .falls = {"Group1/Lorryman"},
     .stands = {"Group1/Stowaway", "Group1/Rider"}},
    {.name = "HotelCarrierAtHisStand",
     .level = 19,
     .phase = 0,
     .what = "Group1/Carrier",
     .shootTarget = true,
     .waitNear = Vec3{0.4f, 1.6f, 7.6f},
     .waitFor = "Group1/Carrier",
     .falls = {"Group1/Partner"},
     .stands = {"Group1/ColumnGuard", "Group1/TrolleyGuard"}},
    {.name = "StationDrumChain",
     .level = 20,
     .phase = 2,
     .what = "Station/Drums/Drum3",
     .falls = {"Group3/CrewGuard1", "Group3/CrewGuard2", "Group3/CrewGuard3"}},
    {.name = "BrewerySolventDrum",
     .level = 21,
     .phase = 0,
     .what = "Brewery/BottlingRack/Drum",
     .falls = {"Group1/RackGuard"},
     .stands = {"Group1/KegGuard", "Group1/TankGuard"}},
    // The load takes about 0.65 s to fall; pressed as the patrol comes within 0.9 of it, it meets him.
    {.name = "BreweryHoistButton",
     .level = 21,
     .phase = 1,
     .what = "Brewery/HoistButton",
     .waitNear = Vec3{-0.6f, 1.6f, 10.5f},
     .waitFor = "Group2/Patrol",
     .nearWithin = 0.9f,
     .falls = {"Group2/Patrol"},
     .stands = {"Group2/KettleGuard", "Group2/PalletGuard"}},
    {.name = "ShipyardHookDrum",
     .level = 22,
     .phase = 0,
     .what = "Yard/HookDrum/Drum",
     .falls = {"Group1/HookGuardWest", "Group1/HookGuardEast"},
     .stands = {"Group1/BlockGuard"}},
};

class FootStageOutcomes : public FootStageFixture, public ::testing::WithParamInterface<Outcome> {
 protected:
  const StageCase& StageAt(int level) {
    for (const StageCase& c : Cases) {
      if (c.level == level) return c;
    }
    ADD_FAILURE() << "no stage at level " << level;
    return Cases[0];
  }
};

// The way a stage's props and movers are meant to be used works where the stage puts them: the
// prop or the shot takes the targets its comment says, spares the rest, and no bystander or the
// agent is caught in it.
TEST_P(FootStageOutcomes, ThePropOrMoverTakesTheTargetsItIsPlacedForAndNoOneElse) {
  const Outcome& outcome = GetParam();
  const StageCase& stage = StageAt(outcome.level);
  SetUpStage(stage);
  StartStage();
  for (std::size_t i = 0; i < outcome.phase; ++i) {
    ASSERT_TRUE(ArriveAt(stage.phases[i]));
    GameObject* group = Root().FindChild(stage.phases[i].group);
    ASSERT_NE(group, nullptr);
    KillAll(*group);
  }
  ASSERT_TRUE(ArriveAt(stage.phases[outcome.phase]));
  if (outcome.waitNear) {
    GameObject* mover = Root().FindChild(outcome.waitFor);
    ASSERT_NE(mover, nullptr) << outcome.waitFor;
    ASSERT_TRUE(FramesUntil(
        [&] {
          const Vec3 at = mover->GetTransform().Position();
          return std::hypot(at.x - outcome.waitNear->x, at.z - outcome.waitNear->z) < outcome.nearWithin;
        },
        900))
        << "it never came there";
  }
  GameObject* what = Root().FindChild(outcome.what);
  ASSERT_NE(what, nullptr) << outcome.what;
  if (outcome.shootTarget) {
    what->GetComponent<Enemy>()->Death();
  } else {
    Interaction* prop = what->GetComponent<Interaction>();
    ASSERT_NE(prop, nullptr) << outcome.what << " is not a prop";
    prop->OnInteraction();
  }
  const auto dead = [&](const char* path) {
    const GameObject* object = Root().FindChild(path);
    if (!object)
      object = Stages().CurrentStage()->road ? Stages().CurrentStage()->road->FindChild(path) : nullptr;
    const Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    EXPECT_NE(enemy, nullptr) << path;
    return enemy && enemy->GetDeath();
  };
  EXPECT_TRUE(
      FramesUntil([&] { return std::all_of(outcome.falls.begin(), outcome.falls.end(), dead); }, 300));
  for (const char* path : outcome.falls) EXPECT_TRUE(dead(path)) << path << " is still standing";
  Frames(60);
  for (const char* path : outcome.stands) EXPECT_FALSE(dead(path)) << path << " fell too";
  EXPECT_FALSE(Stages().currentStageFailed) << "a bystander or the agent was caught in it";
}

using FootStageStrokeTest = FootStageFixture;

// The brewery's hoist played as a person plays it: from the bay's vantage point one stroke drawn
// up and to the right, from the middle of the screen toward the red button on the column, presses
// it, and the pallet of kegs drops.
TEST_F(FootStageStrokeTest, ABriskStrokeTowardTheHoistButtonPressesItAndDropsTheLoad) {
  const StageCase& brewery = Cases[4];
  ASSERT_EQ(brewery.level, 21);
  SetUpStage(brewery);
  StartStage();
  ASSERT_TRUE(ArriveAt(brewery.phases[0]));
  KillAll(*Root().FindChild("Group1"));
  ASSERT_TRUE(ArriveAt(brewery.phases[1]));
  // The player draws once the view has settled behind the agent, looking up the bay.
  ASSERT_TRUE(FramesUntil(
      [&] {
        const GameObject* camera = engine.Cameras().MainCamera();
        if (!camera || engine.Cameras().IsBlending()) return false;
        return YawGap(Heading(camera->GetTransform().Forward()), brewery.phases[1].yaw) < 5;
      },
      600))
      << "the view never settled behind the agent";
  Reinforcement* load = Root().FindChild("Brewery/Hoist/Load")->GetComponent<Reinforcement>();
  InteractionButton* button = Root().FindChild("Brewery/HoistButton")->GetComponent<InteractionButton>();
  ASSERT_NE(load, nullptr);
  ASSERT_NE(button, nullptr);
  ASSERT_FALSE(load->isUse);
  // The button stands about 2 across and 2.4 ahead of the gun: 320 pixels right and 270 up.
  finger->Stroke({540, 700}, {860, 970}, 16);
  const bool pressed = FramesUntil([&] { return button->isUse; }, 300);
  if (!pressed) {
    const Stroke& stroke = PlayerController::Instance()->releasedStroke;
    std::ostringstream path;
    for (const Vec3& p : stroke.points) path << " (" << p.x << ", " << p.z << ")";
    const Vec3 gun = PlayerController::Instance()->hitPoint->GetTransform().Position();
    ADD_FAILURE() << "the shot left the gun at (" << gun.x << ", " << gun.z << ") and flew through"
                  << path.str();
  }
  ASSERT_TRUE(pressed) << "the shot never pressed the button";
  EXPECT_TRUE(FramesUntil([&] { return load->isUse; }, 60)) << "and the load did not drop";
  EXPECT_FALSE(Stages().currentStageFailed);
}

INSTANTIATE_TEST_SUITE_P(Templates, FootStageOutcomes, ::testing::ValuesIn(Outcomes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
