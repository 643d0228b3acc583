/*
 * Checks that a ScriptedFinger plays queued gestures through Input with the same results as real
 * input. The script calls only queue steps; the harness then steps Input alone, and the finger
 * feeds in its part for each frame. The tests compare the recorder's lines with the expected ones,
 * and in one case with a stroke played by hand through the mouse calls.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "InputRecorder.h"
#include "platform/input/ScriptedFinger.h"

namespace sa {
namespace {

using ::testing::ElementsAre;

class ScriptedFingerTest : public ::testing::Test, public testing::InputHarness {};

// The stroke below, played by hand through the mouse calls the window layer makes.
std::vector<std::string> HandPlayedMouseStroke() {
  testing::InputHarness hand;
  hand.input.QueueMouseMove({100, 100});
  hand.input.QueueMouseButton(ButtonAction::Down, {100, 100});
  hand.Frame();
  // MoveTo({200, 300}, 2) from 100,100 covers half the way per frame: first 150,200, then 200,300.
  hand.input.QueueMouseMove({150, 200});
  hand.Frame();
  hand.input.QueueMouseMove({200, 300});
  hand.Frame();
  // These two frames without input match Wait(2).
  hand.Frame();
  hand.Frame();
  hand.input.QueueMouseButton(ButtonAction::Up, {200, 300});
  hand.Frame();
  // One idle frame after the up, matching the seventh frame of the scripted run.
  hand.Frame();
  return hand.recorder.lines;
}

struct SourceCase {
  const char* name;
  FingerSource source;
};

class ScriptedSourceTable : public ScriptedFingerTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ScriptedSourceTable, ProducesExactlyTheEventsOfTheMousePath) {
  ScriptedFinger finger(input, GetParam().source);
  finger.Press({100, 100}).MoveTo({200, 300}, 2).Wait(2).Release();
  // One frame for the press, two for the move, two for the wait and one for the release.
  EXPECT_EQ(finger.PendingFrames(), 6);
  Frames(7);
  EXPECT_TRUE(finger.IsIdle());
  EXPECT_FALSE(finger.IsDown());
  const std::vector<std::string> expected = HandPlayedMouseStroke();
  EXPECT_EQ(recorder.lines, expected);
  EXPECT_THAT(expected,
              ElementsAre("1 down 0 100,100", "1 held 0 100,100", "2 held 0 150,200", "3 held 0 200,300",
                          "4 held 0 200,300", "5 held 0 200,300", "6 up 0 200,300"));
}

// The generator makes the source's name the suffix of the test name; googletest allows only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Sources, ScriptedSourceTable,
                         ::testing::Values(SourceCase{"Mouse", FingerSource::Mouse},
                                           SourceCase{"Touch", FingerSource::Touch}),
                         [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

TEST_F(ScriptedFingerTest, StrokeMovesInEqualStepsArrivingOnTheLastFrame) {
  ScriptedFinger finger(input);
  finger.Stroke({0, 0}, {90, 30}, 3);
  Frames(2);
  EXPECT_TRUE(finger.IsDown());
  // Frame 1 is the press at 0,0 and frame 2 the first of three equal steps, 90 / 3 and 30 / 3.
  EXPECT_EQ(finger.Position(), Vec2(30, 10));
  EXPECT_EQ(input.PrimaryPointerPosition(), Vec2(30, 10));
  Frames(3);
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 0,0", "1 held 0 0,0", "2 held 0 30,10", "3 held 0 60,20",
                                          "4 held 0 90,30", "5 up 0 90,30"));
}

TEST_F(ScriptedFingerTest, ScriptsQueuedLaterStartWhereTheFingerIs) {
  ScriptedFinger finger(input);
  finger.Press({10, 10});
  Frames(2);
  // Queued once the press has played out, so the path starts at the finger's current 10,10 and
  // passes 15,10 in frame 3.
  finger.MoveTo({20, 10}, 2);
  Frames(2);
  EXPECT_EQ(finger.Position(), Vec2(20, 10));
  finger.Release();
  Frame();
  EXPECT_EQ(recorder.lines.back(), "5 up 0 20,10");
  EXPECT_EQ(recorder.lines[3], "3 held 0 15,10");
}

TEST_F(ScriptedFingerTest, TwoScriptedTouchesAreTwoFingers) {
  ScriptedFinger first(input, FingerSource::Touch, 1);
  ScriptedFinger second(input, FingerSource::Touch, 2);
  first.Press({1, 1}).Wait(1).Release();
  // The leading wait takes up frame 1, so this finger goes down in frame 2 and both lift in frame
  // 3.
  second.Wait(1).Press({2, 2}).Release();
  Frames(3);
  EXPECT_THAT(recorder.lines, ElementsAre("1 down 0 1,1", "1 held 0 1,1",                  //
                                          "2 down 1 2,2", "2 held 0 1,1", "2 held 1 2,2",  //
                                          "3 up 0 1,1", "3 up 1 2,2"));
}

TEST_F(ScriptedFingerTest, ClearDropsTheRestButKeepsAHeldFingerDown) {
  ScriptedFinger finger(input);
  finger.Press({5, 5}).Wait(10).Release();
  Frames(2);
  // Drops the rest of the wait and the release, but sends no up by itself, so the finger stays
  // down until a new Release().
  finger.Clear();
  EXPECT_TRUE(finger.IsIdle());
  Frames(2);
  EXPECT_TRUE(input.IsPointerDown());
  finger.Release();
  Frame();
  EXPECT_FALSE(input.IsPointerDown());
}

TEST_F(ScriptedFingerTest, AFingerThatIsGoneFeedsNothing) {
  {
    ScriptedFinger finger(input);
    finger.Press({5, 5}).Release();
  }
  // The finger was destroyed before any frame ran, so its queued press never reaches the input.
  Frames(3);
  EXPECT_TRUE(recorder.lines.empty());
}

}  // namespace
}  // namespace sa
