/*
 * Drives the autoplayer frame by frame against a walled range and checks when it touches the
 * screen and where its shots go. A test first puts the game in a chosen state, then creates the
 * bot with StartBot, then steps frames until a fired path appears or a limit runs out. Results are
 * read from shared game objects: the line recorder's points, the player controller's fired paths
 * and the game state, beside the bot's own shot and tap counts. The scene must be arranged before
 * the bot starts, since it may act from the first frame on.
 */
#include <functional>
#include <ostream>
#include <string>

#include "BotFixture.h"
#include "SteadyMover.h"
#include "core/Stage.h"
#include "core/StartEvent.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace sa::test {
namespace {

class AutoplayerTest : public BotFixture {};

/// An opening that slides the agent out from behind the wall's end at the first touch, as a bus
/// pulling up to a stop carries the agent to the spot it shoots from.
class SlideOutStart : public StartEvent {
 public:
  // Added to the agent's position when the event runs, so the slide ends at the set-up pose plus
  // 2.5 in x.
  static constexpr Vec3 Slide{2.5f, 0, 0};
  static constexpr float SlideSeconds = 1.5f;
  void OnSettingStage() override {}
  void OnEvent() override {
    Transform& agent = PlayerController::Instance()->GetTransform();
    // The tween only starts here and goes on over later frames, so OnEvent returns with the agent
    // still at its old pose. A stroke planned at that moment would start from the wrong place.
    Engine::Current().Tweens().Move(agent, agent.Position() + Slide, SlideSeconds).SetEase(Ease::InOutQuad);
  }
};

TEST_F(AutoplayerTest, RecordedFlightFollowsThePlanAroundTheWallToTheTarget) {
  StartPlaying();
  bot::Autoplayer& bot = StartBot();
  ASSERT_TRUE(FramesUntil([&] { return !Player().firedPaths.empty(); })) << "no shot within the frame limit";
  // Stops the test before the dereference below if the bot kept no record of its shot.
  ASSERT_TRUE(bot.LastShot());
  const bot::ShotPlan& shot = *bot.LastShot();

  // What the recorder drew is what the plan said it would draw, point for point.
  const std::vector<Vec3>& drawn = Recorder().drawPoints;
  // The recorder holds one point more than the plan: drawn[0] is the start at the gun, so sample i
  // is compared with drawn[i + 1]. The size check also keeps that index in range.
  ASSERT_EQ(drawn.size(), shot.stroke.samples.size() + 1);
  EXPECT_LT(glm::distance(Vec2(drawn[0].x, drawn[0].z), Vec2(Gun().x, Gun().z)), 1e-4f)
      << "the line starts at the gun";
  for (std::size_t i = 0; i < shot.stroke.samples.size(); ++i) {
    ASSERT_LT(glm::distance(drawn[i + 1], shot.stroke.samples[i]), 1e-3f) << "sample " << i;
  }
  const std::vector<Vec3>& fired = Player().firedPaths[0];
  // Equal sizes are asserted first because the loop indexes both lists by the length of the fired
  // one.
  ASSERT_EQ(fired.size(), shot.flight.size()) << "aim support added what the plan predicted";
  for (std::size_t i = 0; i < fired.size(); ++i)
    ASSERT_LT(glm::distance(fired[i], shot.flight[i]), 1e-3f) << "point " << i;

  // And that flight goes around the wall and ends on the target.
  EXPECT_GE(FlightClearance(fired), 0.1f);
  const Vec3 last = drawn.back();
  // TargetSpot is a ground position: its second component is z, hence the Vec2 built from x and z.
  EXPECT_LT(glm::distance(Vec2(last.x, last.z), TargetSpot), 0.02f);
  EXPECT_FALSE(MainUiController::IsInDotRange(bot.Finger().Position() - TouchEvents::fingerTouchPoint))
      << "the finger lifted out of the HUD's range, so the shot fired";
  EXPECT_EQ(bot.ShotsFired(), 1);
}

TEST_F(AutoplayerTest, TheFirstTouchInTheMenuStartsTheStageAndAims) {
  LoadAimingGame();
  Game().state = PlayerState::Menu;  // the title's start control was pressed
  StartBot();
  ASSERT_TRUE(FramesUntil([&] { return !Player().firedPaths.empty(); }));
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_TRUE(TargetAt("Group1/Target1").armed);
  const Vec3 last = Player().firedPaths[0].back();
  EXPECT_LT(glm::distance(Vec2(last.x, last.z), TargetSpot), 0.6f)
      << "the flight ends at the target's aim point";
}

TEST_F(AutoplayerTest, AnOpeningStartedByTheFirstTouchPlaysOutBeforeTheStrokeIsPlanned) {
  LoadAimingGame();
  Game().state = PlayerState::Menu;
  Stage& stage = CurrentStage();
  // Must be set before the bot starts, because the bot's first touch is what runs the opening.
  stage.startEvent = &stage.GetGameObject().AddComponent<SlideOutStart>();
  // Taken before any frame runs with the bot, as the reference both for the agent's final place
  // and for the start of the flight.
  const Vec3 setUp = Player().GetTransform().Position();
  StartBot();
  // The limit is raised from the default 1200 frames, as the slide has to finish before aiming
  // begins.
  ASSERT_TRUE(FramesUntil([&] { return !Player().firedPaths.empty(); }, 1800));
  EXPECT_LT(glm::distance(Player().GetTransform().Position(), setUp + SlideOutStart::Slide), 1e-3f)
      << "the opening ended before the shot";
  const std::vector<Vec3>& fired = Player().firedPaths[0];
  // Half the slide, 1.25, separates the two poses: a path planned from the set-up pose would begin
  // near setUp.x and fail.
  EXPECT_GT(fired.front().x, setUp.x + SlideOutStart::Slide.x / 2)
      << "the flight leaves from where the slide ends";
  const Vec3 last = fired.back();
  EXPECT_LT(glm::distance(Vec2(last.x, last.z), TargetSpot), 0.6f)
      << "planned from the pose the opening left";
  EXPECT_GE(FlightClearance(fired), 0.1f);
}

TEST_F(AutoplayerTest, ATargetOfNoArmedGroupIsShotOnlyAfterTheGameHasArmedNothingForAWhile) {
  StartPlaying();
  // Out of its group the target counts for no phase the stage has armed, like the next phase's
  // targets while a kill script pauses before arming them.
  TargetAt("Group1/Target1").GetGameObject().SetParent(nullptr, true);
  StartBot();
  // Read from a default definition, the same one StartBot uses here, so the timings below follow
  // the default if it changes.
  const double wait = bot::AutoplayerDef{}.unarmedWaitSeconds;
  // Stopping at 80% of the wait leaves a margin, so the check does not hang on the exact frame at
  // which the wait ends.
  Seconds(static_cast<float>(wait * 0.8));
  EXPECT_TRUE(Player().firedPaths.empty()) << "nothing fired while a phase may still arm a group";
  // The frame budget grows with the wait, at 60 frames a second, plus 600 for aiming and firing: a
  // wait of 2 seconds would give 720.
  ASSERT_TRUE(FramesUntil([&] { return !Player().firedPaths.empty(); }, static_cast<int>(wait * 60) + 600));
}

TEST_F(AutoplayerTest, OnAPlatformThatMovesTheAgentStillAimsAndTheFlightEndsOnTheTarget) {
  StartPlaying();
  GameObject& car = engine.GetWorld().CreateObject("Car");
  // The car is put at the agent's position before the agent becomes its child, so the two start
  // out together.
  car.GetTransform().SetPosition(Player().GetGameObject().GetTransform().Position());
  car.AddComponent<SteadyMover>().velocity = {1.5f, 0, 0};
  Player().GetGameObject().SetParent(&car, true);
  bot::Autoplayer& bot = StartBot();
  ASSERT_TRUE(FramesUntil([&] { return !Player().firedPaths.empty(); }))
      << "a gun that moves as its platform's plan says is steady enough to aim";
  const Vec3 last = Recorder().drawPoints.back();
  // A wider tolerance than the 0.02 used for a gun at rest.
  EXPECT_LT(glm::distance(Vec2(last.x, last.z), TargetSpot), 0.05f)
      << "the stroke was laid from the moving gun";
  EXPECT_GE(FlightClearance(Player().firedPaths[0]), 0.1f);
  EXPECT_EQ(bot.ShotsFired(), 1);
}

/// A moment of the game and whether the autoplayer may aim in it.
struct Moment {
  std::string name;
  // Runs inside the test, after play has started and before the bot exists.
  std::function<void()> setUp;
  // False by default, so a row that leaves it out expects no touch and no shot.
  bool aims = false;
  friend void PrintTo(const Moment& moment, std::ostream* os) { *os << moment.name; }
};

class WaitingTest : public BotFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(WaitingTest, AimsOnlyWhileTheGameIsInPlay) {
  StartPlaying();
  GetParam().setUp();
  bot::Autoplayer& bot = StartBot();
  bool touched = false;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    // Latched over all frames, since a finger that went down and up again would be missed by one
    // look at the end.
    touched = touched || bot.Finger().IsDown();
  }
  EXPECT_EQ(touched, GetParam().aims);
  EXPECT_EQ(!Player().firedPaths.empty(), GetParam().aims);
  EXPECT_EQ(bot.ShotsFired() > 0, GetParam().aims);
  // No control was pressed either: this scene's panels have none.
  EXPECT_EQ(bot.TapsPlayed(), 0);
}

// The Playing row is the control: it shows that 120 frames are enough for a shot, so silence in
// the other rows comes from their state and not from a short run. The lambdas look up the
// controllers when called, because these values are built before any fixture has loaded a game.
INSTANTIATE_TEST_SUITE_P(
    Moments, WaitingTest,
    ::testing::Values(
        Moment{"Playing", [] {}, true},
        Moment{"TitleScreen", [] { GameController::Instance()->state = PlayerState::MenuWait; }},
        Moment{"FailedPanel", [] { GameController::Instance()->state = PlayerState::Ui; }},
        Moment{"StageOver", [] { GameController::Instance()->state = PlayerState::End; }},
        Moment{"AgentMoving", [] { GameController::Instance()->state = PlayerState::Move; }},
        Moment{"ShotInFlight", [] { PlayerController::Instance()->state = STATE::FIRE; }},
        Moment{"ClearedPanelUp", [] { GameController::Instance()->uiType = UiType::NextStage; }}),
    [](const ::testing::TestParamInfo<Moment>& info) { return info.param.name; });

class TitleTest : public BotFixture {
 protected:
  /// The title's start control, at `rect` (logical pixels), wired as the title wires it.
  Button& AddStartControl(Rect2 rect) {
    World& world = engine.GetWorld();
    GameObject& title = world.CreateObject("Title");
    title.AddComponent<Canvas>();
    GameObject& start = world.CreateObject("Start", &title);
    // With anchors and pivot all at zero, the position and size of `rect` can be passed on
    // unchanged.
    start.AddComponent<UiRect>(UiRectDef{.anchorMin = {0, 0},
                                         .anchorMax = {0, 0},
                                         .pivot = {0, 0},
                                         .anchoredPosition = rect.min,
                                         .sizeDelta = rect.Size()});
    Button& button = start.AddComponent<Button>();
    // Counting in the handler itself records presses that reach the button, apart from the taps
    // the bot says it played.
    button.OnClick().Add([this] {
      ++clicks;
      MenuUiController::Instance()->MissionStart();
    });
    MenuUiController::Instance()->missionButton = &button;
    return button;
  }
  int clicks = 0;
};

TEST_F(TitleTest, PressesTheStartControlOnceThenPlaysFromTheMenu) {
  LoadAimingGame();
  // Confirms the game is still waiting at the title, so the change to Menu below can be put down
  // to the press.
  ASSERT_EQ(Game().state, PlayerState::MenuWait);
  AddStartControl(Rect2::FromPositionSize({390, 500}, {300, 140}));
  bot::Autoplayer& bot = StartBot();
  ASSERT_TRUE(FramesUntil([&] { return clicks > 0; }, 60));
  EXPECT_EQ(Game().state, PlayerState::Menu);
  ASSERT_TRUE(FramesUntil([&] { return !Player().firedPaths.empty(); }));
  // Checked again after the shot: the control is still there, and neither the touch that starts
  // the stage nor the aiming stroke may press it a second time.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(bot.TapsPlayed(), 1);
  EXPECT_EQ(Game().state, PlayerState::Game);
}

}  // namespace
}  // namespace sa::test
