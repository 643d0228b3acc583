/*
 * Checks how queued mouse and touch input becomes pointer events. Tests queue raw events, then
 * call Frame(), which runs one input phase; the results are read from the recorder's lines, from
 * FrameEvents() or from the pointer state. A line such as "4 held 0 150,260" means frame 4, finger
 * 0 and its position. Nothing is reported until a frame runs, so the grouping of queue calls
 * between frames is part of what each test checks.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "InputRecorder.h"

namespace sa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InputTest : public ::testing::Test, public testing::InputHarness {};

// A finger gets a held event in the same frame as its down and in later frames even without
// movement. The frame of the up has no held, and the sixth frame adds no line.
TEST_F(InputTest, AHeldFingerReportsEveryFrameUntilItLifts) {
  input.QueueMouseButton(ButtonAction::Down, {100, 200});
  Frame();
  EXPECT_TRUE(input.IsPointerDown());
  Frames(2);
  input.QueueMouseMove({150, 260});
  Frame();
  input.QueueMouseButton(ButtonAction::Up, {160, 270});
  Frame();
  Frame();
  EXPECT_FALSE(input.IsPointerDown());
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 100,200", "1 held 0 100,200", "2 held 0 100,200",
                                          "3 held 0 100,200", "4 held 0 150,260", "5 up 0 160,270"));
}

TEST_F(InputTest, EventsCarryWhereTheFingerWentDown) {
  input.QueueTouch(7, TouchPhase::Down, {10, 20});
  Frame();
  input.QueueTouch(7, TouchPhase::Move, {30, 40});
  Frame();
  // FrameEvents() covers the latest frame only: the down and held of the first frame are gone,
  // leaving one event.
  ASSERT_EQ(input.FrameEvents().size(), 1u);
  // The native touch id 7 is reported as finger 0. The last field stays at the down position {10,
  // 20} while the one before it follows the finger.
  EXPECT_EQ(input.FrameEvents()[0], (PointerEvent{0, PointerPhase::Held, {30, 40}, {10, 20}}));
  input.QueueTouch(7, TouchPhase::Up, {50, 60});
  Frame();
  ASSERT_EQ(input.FrameEvents().size(), 1u);
  EXPECT_EQ(input.FrameEvents()[0], (PointerEvent{0, PointerPhase::Up, {50, 60}, {10, 20}}));
}

// Held is sent only for fingers still down once the frame's queue is worked through, so a tap that
// ends in the same frame has none.
TEST_F(InputTest, ATapWithinOneFrameGivesDownThenUpAndNoHeld) {
  input.QueueMouseButton(ButtonAction::Down, {5, 5});
  input.QueueMouseButton(ButtonAction::Up, {6, 6});
  Frame();
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 5,5", "1 up 0 6,6"));
}

TEST_F(InputTest, MovesWithinAFrameCoalesceIntoOneHeld) {
  input.QueueMouseButton(ButtonAction::Down, {0, 0});
  Frame();
  input.QueueMouseMove({10, 0});
  input.QueueMouseMove({20, 0});
  input.QueueMouseMove({30, 0});
  Frame();
  // Of the three moves queued for frame 2, just the last position, 30,0, is reported.
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 0,0", "1 held 0 0,0", "2 held 0 30,0"));
}

TEST_F(InputTest, FingerIdsAreTheLowestFreeAndHeldComesInIdOrder) {
  input.QueueTouch(100, TouchPhase::Down, {1, 1});
  input.QueueTouch(200, TouchPhase::Down, {2, 2});
  Frame();
  input.QueueTouch(100, TouchPhase::Up, {1, 1});
  Frame();
  // Touch 100 has lifted and freed id 0, so touch 300 takes it over while touch 200 keeps id 1.
  // Held events then follow the id, not the order of going down.
  input.QueueTouch(300, TouchPhase::Down, {3, 3});
  Frame();
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 1,1", "1 down 1 2,2", "1 held 0 1,1", "1 held 1 2,2",  //
                                          "2 up 0 1,1", "2 held 1 2,2",                                    //
                                          "3 down 0 3,3", "3 held 0 3,3", "3 held 1 2,2"));
  EXPECT_EQ(input.FingerCount(), 2u);
}

TEST_F(InputTest, MouseAndASingleTouchProduceTheSameEvents) {
  std::vector<std::vector<PointerEvent>> runs;
  for (bool touch : {false, true}) {
    // A fresh input and clock per run keep the second run from starting with state left by the
    // first; the fixture's own input is not used.
    Input fresh;
    Time clock;
    std::vector<PointerEvent> events;
    auto step = [&] {
      clock.BeginFrame(1.0 / 60.0);
      fresh.OnInput(clock);
      // Copied after every step, because the next frame replaces the events.
      events.insert(events.end(), fresh.FrameEvents().begin(), fresh.FrameEvents().end());
    };
    if (touch)
      fresh.QueueTouch(42, TouchPhase::Down, {300, 400});
    else
      fresh.QueueMouseButton(ButtonAction::Down, {300, 400});
    step();
    if (touch)
      fresh.QueueTouch(42, TouchPhase::Move, {320, 480});
    else
      fresh.QueueMouseMove({320, 480});
    step();
    if (touch)
      fresh.QueueTouch(42, TouchPhase::Up, {330, 500});
    else
      fresh.QueueMouseButton(ButtonAction::Up, {330, 500});
    step();
    runs.push_back(events);
  }
  // Four events: down and held in the first frame, held in the second, up in the third. The size
  // check also keeps two empty runs from passing as equal.
  EXPECT_EQ(runs[0].size(), 4u);
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(InputTest, PrimaryPointerFollowsTheMouseEvenWhenUpAndTheFirstTouch) {
  // A mouse move with no button pressed updates the primary position but produces no event.
  input.QueueMouseMove({11, 22});
  Frame();
  EXPECT_EQ(input.PrimaryPointerPosition(), Vec2(11, 22));
  EXPECT_FALSE(input.IsPointerDown());
  EXPECT_THAT(recorder.lines, IsEmpty());
  input.QueueTouch(5, TouchPhase::Down, {300, 300});
  input.QueueTouch(6, TouchPhase::Down, {900, 900});
  Frame();
  // Touch 5 went down first, so the primary position is its 310,320 even though touch 6 moves in
  // the same frame.
  input.QueueTouch(6, TouchPhase::Move, {950, 950});
  input.QueueTouch(5, TouchPhase::Move, {310, 320});
  Frame();
  EXPECT_EQ(input.PrimaryPointerPosition(), Vec2(310, 320));
}

TEST_F(InputTest, StrayEventsForFingersThatAreNotDownAreIgnored) {
  input.QueueTouch(9, TouchPhase::Move, {1, 1});
  input.QueueTouch(9, TouchPhase::Up, {1, 1});
  input.QueueMouseButton(ButtonAction::Up, {2, 2});
  Frame();
  EXPECT_THAT(recorder.lines, IsEmpty());
  input.QueueMouseButton(ButtonAction::Down, {3, 3});
  input.QueueMouseButton(ButtonAction::Down, {4, 4});  // a lost up: only a move
  Frame();
  // The second down yields no second down event; its position shows up in the held event instead.
  EXPECT_THAT(recorder.lines, ElementsAre("2 down 0 3,3", "2 held 0 4,4"));
}

TEST_F(InputTest, ReleaseAllLiftsEveryFingerWhereItWas) {
  input.QueueTouch(1, TouchPhase::Down, {10, 10});
  input.QueueMouseButton(ButtonAction::Down, {20, 20});
  Frame();
  input.QueueReleaseAll();
  Frame();
  // The ups carry the last known positions, in finger order, and no held event follows in that
  // frame.
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 10,10", "1 down 1 20,20", "1 held 0 10,10",
                                          "1 held 1 20,20", "2 up 0 10,10", "2 up 1 20,20"));
  EXPECT_FALSE(input.IsPointerDown());
}

/// Unsubscribes itself on the first finger-up, as a touch handler disabled by a panel would.
class LeavingListener final : public PointerListener {
 public:
  explicit LeavingListener(Input& input) : input(input) {}
  void OnFingerDown(const PointerEvent&) override { ++downs; }
  void OnFingerUp(const PointerEvent&) override {
    ++ups;
    // Runs while the input is still notifying its listeners, which is the case under test.
    input.RemoveListener(*this);
  }
  Input& input;
  int downs = 0;
  int ups = 0;
};

TEST_F(InputTest, AListenerMayRemoveItselfWhileBeingToldAndOthersStillHear) {
  LeavingListener leaving(input);
  // Taking the recorder out and adding it again places it behind the leaving listener, so the
  // removal happens before the recorder's turn.
  input.RemoveListener(recorder);
  input.AddListener(leaving);
  input.AddListener(recorder);
  input.QueueMouseButton(ButtonAction::Down, {1, 1});
  input.QueueMouseButton(ButtonAction::Up, {1, 1});
  input.QueueTouch(3, TouchPhase::Down, {2, 2});
  input.QueueTouch(3, TouchPhase::Up, {2, 2});
  Frame();
  // Both taps fall in one frame, yet the second is not counted: the removal takes effect at once,
  // not at the end of the frame.
  EXPECT_EQ(leaving.downs, 1);
  EXPECT_EQ(leaving.ups, 1);
  // The mouse up frees id 0 within the frame, so the touch that follows gets 0 as well.
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 1,1", "1 up 0 1,1", "1 down 0 2,2", "1 up 0 2,2"));
}

TEST_F(InputTest, EventsQueuedByAListenerWaitForTheNextFrame) {
  struct Echo final : PointerListener {
    Input* input = nullptr;
    void OnFingerDown(const PointerEvent& e) override {
      input->QueueMouseButton(ButtonAction::Up, e.position);
    }
  } echo;
  echo.input = &input;
  input.AddListener(echo);
  input.QueueMouseButton(ButtonAction::Down, {8, 8});
  Frame();
  Frame();
  // The up queued during the down callback is not handled in frame 1, so that frame still reports
  // held; the up arrives in frame 2.
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 8,8", "1 held 0 8,8", "2 up 0 8,8"));
  // The echo is local to this test while the input belongs to the fixture, so it must be taken out
  // before it goes out of scope.
  input.RemoveListener(echo);
}

}  // namespace
}  // namespace sa
