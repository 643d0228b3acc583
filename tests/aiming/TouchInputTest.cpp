/*
 * Plays finger and mouse input into a running stage and checks what aiming makes of it: the touch
 * state, the recorder's stroke, the time scale, the physics step and the shots fired. A press
 * opens a stroke, moves add samples, and the lift either fires one path or cancels, depending on
 * its distance from the touch-down point. Most tests queue steps on `finger` and run them with
 * `PlayScript`, while the same-frame tests queue raw events and advance with `Frames`. Game state,
 * player and recorder outlive a single call, so each test reaches play first and then changes one
 * condition.
 */
#include <functional>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "AimingFixture.h"

namespace sa::test {
namespace {

constexpr Vec2 TouchDown{540, 700};

class TouchInputTest : public AimingFixture {};

// The first press does two jobs at once: the stroke is open after one frame, and the stage start
// follows while the finger is still held.
TEST_F(TouchInputTest, MenuTouchStartsTheStageAndBeginsAStroke) {
  LoadAimingGame();
  Game().state = PlayerState::Menu;  // the title's start control was pressed
  finger->Press(TouchDown);
  Frames(1);

  EXPECT_TRUE(TouchEvents::isTouchDown);
  EXPECT_EQ(TouchEvents::fingerTouchPoint, TouchDown);
  EXPECT_TRUE(Recorder().isDrawOn);
  // The line has one draw point before the finger has moved at all.
  ASSERT_EQ(Recorder().drawPoints.size(), 1u) << "the line starts at the gun";
  EXPECT_TRUE(line->IsEnabled());
  EXPECT_TRUE(RangeShown());
  EXPECT_FLOAT_EQ(FixedStep(), TouchEvents::AimingFixedDeltaTime);

  // The stage starts over the next frames, so the finger must stay down and still until the group
  // is armed.
  finger->Wait(3);
  PlayScript();
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_TRUE(TargetAt("Group1/Target1").armed);
  EXPECT_TRUE(TargetAt("Group1/Target2").armed);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::directSlowTimeScale)
      << "arming the group restores time, the held finger slows it again";

  // 400 pixels in 10 frames gives 40 pixels a frame, and the lift lands far enough from the
  // touch-down point to fire.
  finger->MoveTo(TouchDown + Vec2{0, 400}, 10).Release();
  PlayScript();
  ASSERT_EQ(Player().firedPaths.size(), 1u);
  EXPECT_EQ(Player().firedPaths[0].size(), 10u) << "one path point per 40-pixel frame";
}

struct RefusedCase {
  std::string name;
  // Runs after `StartPlaying`, so it spoils an otherwise playable state in one way.
  std::function<void(AimingFixture&)> setUp;
  Vec2 at = TouchDown;
};

class RefusedTouchTest : public AimingFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTouchTest, TouchNeitherAimsNorFires) {
  StartPlaying();
  GetParam().setUp(*this);
  // Read after `setUp`, since some cases change this very state; the touch must leave it as the
  // case set it.
  const PlayerState stateBefore = Game().state;
  // The finger travels about 583 pixels, far past the cancel distance, so a touch wrongly accepted
  // would fire on the lift below instead of passing as a cancel.
  finger->Press(GetParam().at).MoveTo(GetParam().at + Vec2{-300, 500}, 10);
  PlayScript();

  EXPECT_FALSE(TouchEvents::isTouchDown);
  EXPECT_FALSE(Recorder().isDrawOn);
  EXPECT_TRUE(Recorder().drawPoints.empty());
  EXPECT_FALSE(RangeShown());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_FLOAT_EQ(FixedStep(), TouchEvents::DefaultFixedDeltaTime);

  finger->Release();
  PlayScript();
  EXPECT_TRUE(Player().firedPaths.empty());
  EXPECT_EQ(Game().state, stateBefore);
}

// Three cases change the game controller and one the agent's own state. `OnTheInterface` changes
// nothing and is refused for its press position alone.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedTouchTest,
    ::testing::Values(
        RefusedCase{"ShotInFlight",
                    [](AimingFixture&) { PlayerController::Instance()->state = STATE::FIRE; }},
        RefusedCase{"ClearedPanelOpen",
                    [](AimingFixture&) { GameController::Instance()->uiType = UiType::NextStage; }},
        RefusedCase{"AgentMoving",
                    [](AimingFixture&) { GameController::Instance()->state = PlayerState::Move; }},
        RefusedCase{"TitleScreen",
                    [](AimingFixture&) { GameController::Instance()->state = PlayerState::MenuWait; }},
        RefusedCase{"OnTheInterface", [](AimingFixture&) {}, Vec2{960, 2250}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

struct LiftCase {
  std::string name;
  Vec2 offset;  ///< where the finger lifts, from where it went down
  // Also picks the time scale expected while the finger is still held at `offset`.
  bool fires;
};

class LiftTest : public AimingFixture, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, LiftNearTheTouchDownPointCancels) {
  StartPlaying();
  // The finger first goes 600 pixels out and only then to the tested offset, so a real stroke
  // exists and the result must come from where the finger ends, not from how far it has travelled.
  finger->Press(TouchDown).MoveTo(TouchDown + Vec2{0, 600}, 15).MoveTo(TouchDown + GetParam().offset, 15);
  PlayScript();
  // The HUD's dot catches up with the finger after the frame's input, so the held finger's
  // next frame reads where it stopped.
  Frames(1);
  // The held finger's slow motion already tells the outcome: one scale near the touch-down point,
  // where a lift cancels, and another further out, where it fires.
  EXPECT_FLOAT_EQ(TimeScale(), GetParam().fires ? Utility::slowTimeScale : Utility::directSlowTimeScale);

  finger->Release();
  Frames(1);
  EXPECT_EQ(Player().firedPaths.size(), GetParam().fires ? 1u : 0u);
  // A shot's own time scale is the fire operation's choice; a cancel leaves normal time.
  if (!GetParam().fires) {
    EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale);
  }
  // From here on both outcomes must clean up alike: normal physics step, no touch, no range circle
  // and an empty line.
  EXPECT_FLOAT_EQ(FixedStep(), TouchEvents::DefaultFixedDeltaTime);
  EXPECT_FALSE(TouchEvents::isTouchDown);
  EXPECT_FALSE(RangeShown());
  EXPECT_FALSE(line->IsEnabled());
  EXPECT_EQ(line->PositionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lifts, LiftTest,
                         ::testing::Values(LiftCase{"OnTheTouchDownPoint", {0, 0}, false},
                                           LiftCase{"JustInside", {42, 55}, false},
                                           LiftCase{"JustOutside", {0, 71}, true},
                                           LiftCase{"FarAway", {-200, 300}, true}),
                         [](const ::testing::TestParamInfo<LiftCase>& info) { return info.param.name; });

TEST_F(TouchInputTest, TheAgentIsHandedTheStrokeJustEnded) {
  StartPlaying();
  const Vec2 travel{300, 600};
  finger->Press(TouchDown).MoveTo(TouchDown + travel, 20).Release();
  PlayScript();
  ASSERT_EQ(Player().firedPaths.size(), 1u);
  EXPECT_FALSE(Recorder().isDrawOn);
  const Stroke& handed = Player().lastStroke;
  // The recorder keeps its finished stroke after the lift, so the two can still be compared here.
  EXPECT_EQ(handed.points, Recorder().stroke.points);
  EXPECT_EQ(handed.points.size(), 20u);
  EXPECT_EQ(handed.touchDown, TouchDown);
  // One sample for each frame's step of the finger, where the finger was.
  ASSERT_EQ(handed.samples.size(), 20u);
  // Sample 0 is the first step, not the touch-down point: {540, 700} + {300, 600} / 20 = {555,
  // 730}. The last one, i = 19, is the full travel at {840, 1300}.
  for (std::size_t i = 0; i < handed.samples.size(); ++i) {
    const Vec2 expected = TouchDown + travel * (static_cast<float>(i + 1) / 20.0f);
    EXPECT_LT(glm::distance(handed.samples[i], expected), 1e-3f) << "sample " << i;
  }
  EXPECT_TRUE(handed.isRight) << "drawn up and to the right";
}

TEST_F(TouchInputTest, LiftWhilePlayRefusesIsIgnoredAndTheStrokeGoesOn) {
  StartPlaying();
  finger->Press(TouchDown).MoveTo(TouchDown + Vec2{0, 400}, 10);
  PlayScript();
  Game().uiType = UiType::NextStage;  // a panel opened mid-stroke
  // At 400 pixels out this lift would fire if play allowed it.
  finger->Release();
  Frames(1);

  EXPECT_TRUE(Player().firedPaths.empty());
  EXPECT_TRUE(TouchEvents::isTouchDown);
  EXPECT_TRUE(Recorder().isDrawOn);
  EXPECT_FLOAT_EQ(FixedStep(), TouchEvents::AimingFixedDeltaTime);

  // No finger is left to end the stroke, so it is closed by hand, which must stop the recording
  // and bring time back to normal.
  CurveShotHelper::Instance()->OffCurveShot();
  EXPECT_FALSE(Recorder().isDrawOn);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale);
}

TEST_F(TouchInputTest, HeldFingerSwitchesSlowMotionWithTheDistanceFromTouchDown) {
  StartPlaying();
  finger->Press(TouchDown).Wait(2);
  PlayScript();
  EXPECT_FLOAT_EQ(TimeScale(), Utility::directSlowTimeScale);
  finger->MoveTo(TouchDown + Vec2{0, 300}, 5);
  PlayScript();
  EXPECT_FLOAT_EQ(TimeScale(), Utility::slowTimeScale);
  // {10, 10} is about 14 pixels from the touch-down point, so the scale has to switch back; it
  // follows the present distance and does not stick once the finger has been far away.
  finger->MoveTo(TouchDown + Vec2{10, 10}, 5);
  PlayScript();
  EXPECT_FLOAT_EQ(TimeScale(), Utility::directSlowTimeScale);
}

/// Raw input a real mouse can produce within one frame, which a scripted finger never does:
/// the handlers must act on the positions their events carry, not on where the pointer is by
/// the time they run.
class SameFrameInputTest : public AimingFixture {
 protected:
  Input& RawInput() { return engine.GetInput(); }
};

TEST_F(SameFrameInputTest, AStrokeTouchesDownWhereTheButtonWentDownThoughThePointerMovedOn) {
  StartPlaying();
  const Vec2 movedTo = TouchDown + Vec2{0, 200};
  // Both events wait in the queue for the same frame, so by the time the press is handled the
  // pointer may already be 200 pixels away.
  RawInput().QueueMouseButton(ButtonAction::Down, TouchDown);
  RawInput().QueueMouseMove(movedTo);
  Frames(1);
  ASSERT_TRUE(TouchEvents::isTouchDown);
  EXPECT_EQ(TouchEvents::fingerTouchPoint, TouchDown);
  EXPECT_EQ(Recorder().stroke.touchDown, TouchDown);
  EXPECT_NEAR(range->AnchoredPosition().x, TouchDown.x, 1e-3f)
      << "the circle stands where the finger went down";
  EXPECT_NEAR(range->AnchoredPosition().y, TouchDown.y, 1e-3f);
  Frames(1);
  ASSERT_EQ(Recorder().stroke.samples.size(), 1u) << "the move away is the stroke's first sample";
  EXPECT_EQ(Recorder().stroke.samples[0], movedTo);
  RawInput().QueueMouseButton(ButtonAction::Up, movedTo);
  Frames(1);
  EXPECT_EQ(Player().firedPaths.size(), 1u) << "lifted 200 pixels from where it went down";
}

struct LiftFrameCase {
  std::string name;
  Vec2 heldAt;  ///< from the touch-down point, until the lift's frame
  Vec2 liftAt;  ///< from the touch-down point, moved to and lifted in one frame
  bool fires;
  friend void PrintTo(const LiftFrameCase& c, std::ostream* os) { *os << c.name; }
};

class LiftFrameTest : public SameFrameInputTest, public ::testing::WithParamInterface<LiftFrameCase> {};

TEST_P(LiftFrameTest, ALiftIsJudgedWhereTheFingerLifted) {
  StartPlaying();
  // The wait lets the held finger settle at `heldAt`, so the state before the lift clearly belongs
  // to that side of the cancel distance.
  finger->Press(TouchDown).MoveTo(TouchDown + GetParam().heldAt, 10).Wait(2);
  PlayScript();
  finger.reset();  // the mouse stays down; its last frame is played by hand
  RawInput().QueueMouseMove(TouchDown + GetParam().liftAt);
  RawInput().QueueMouseButton(ButtonAction::Up, TouchDown + GetParam().liftAt);
  Frames(1);
  EXPECT_EQ(Player().firedPaths.size(), GetParam().fires ? 1u : 0u);
  EXPECT_FALSE(TouchEvents::isTouchDown);
}

// Each case holds on one side of the cancel distance and lifts on the other, so judging by the
// previous frame's position would give the wrong answer in both.
INSTANTIATE_TEST_SUITE_P(Lifts, LiftFrameTest,
                         ::testing::Values(LiftFrameCase{"HeldNearLiftedFar", {0, 20}, {0, 400}, true},
                                           LiftFrameCase{"HeldFarLiftedNear", {0, 400}, {0, 20}, false}),
                         [](const ::testing::TestParamInfo<LiftFrameCase>& info) { return info.param.name; });

TEST_F(SameFrameInputTest, AnotherFingerHeldOnTheInterfaceDoesNotBendTheStroke) {
  StartPlaying();
  finger->Press(TouchDown).MoveTo(TouchDown + Vec2{0, 300}, 10);
  PlayScript();
  const std::size_t samples = Recorder().stroke.samples.size();
  // A second finger on the pause button, sliding about while the first stays still.
  const Vec2 onPause = PauseMin + PauseSize / 2.0f;
  // Touch id 7 is a second pointer; the scripted finger is still down and owns the stroke.
  RawInput().QueueTouch(7, TouchPhase::Down, onPause);
  Frames(1);
  // Slides 20 pixels further left each frame, 100 in total, enough to add samples if the recorder
  // followed any pointer that moves.
  for (int i = 1; i <= 5; ++i) {
    RawInput().QueueTouch(7, TouchPhase::Move, onPause + Vec2{-20.0f * static_cast<float>(i), 0});
    Frames(1);
  }
  EXPECT_EQ(Recorder().stroke.samples.size(), samples) << "the stroke's own finger did not move";
  EXPECT_TRUE(TouchEvents::isTouchDown);
  RawInput().QueueTouch(7, TouchPhase::Up, onPause);
  Frames(1);
}

}  // namespace
}  // namespace sa::test
