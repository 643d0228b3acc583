/*
 * Checks the clock that turns real frame lengths into scaled game time and fixed steps. Each test
 * feeds frames to BeginFrame, and where steps matter it takes them in pairs of BeginFixedStep and
 * EndFixedStep before the next frame begins.
 */
#include <gtest/gtest.h>

#include "platform/time/Time.h"

namespace sa {
namespace {

// Asks for steps until none is owed, so only a remainder shorter than one step carries over to the
// next call on the same Time.
int FixedStepsIn(Time& time, double realDelta) {
  time.BeginFrame(realDelta);
  int steps = 0;
  while (time.BeginFixedStep()) {
    ++steps;
    time.EndFixedStep();
  }
  return steps;
}

TEST(Time, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    double frame;
    int frames;
    int expectedSteps;
  };
  // Expected steps are the scaled time over a default step of 0.02 s: 0.3 × 0.02 × 10 = 0.06 s
  // gives 3.
  const Case cases[] = {
      {1.0f, 0.02, 10, 10},  // one step a frame
      {1.0f, 0.01, 10, 5},   // one step every other frame
      {0.3f, 0.02, 10, 3},   // slow motion stretches the steps
      {0.0f, 0.02, 10, 0},   // paused: no steps
      {1.0f, 0.1, 1, 5},     // a long frame owes several
  };
  for (const Case& c : cases) {
    Time time;
    time.SetTimeScale(c.scale);
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += FixedStepsIn(time, c.frame);
    EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.scale << " frame " << c.frame;
  }
}

TEST(Time, RealTimeNeverScalesAndGameTimeHoldsAtZero) {
  Time time;
  time.SetTimeScale(0);
  time.BeginFrame(0.5 / 2);
  EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 0.25);
  EXPECT_DOUBLE_EQ(time.GameTime(), 0.0);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
  time.SetTimeScale(0.5f);
  time.BeginFrame(0.2);
  // Only the second frame adds game time, 0.2 × 0.5 = 0.1, because the first ran at scale 0.
  EXPECT_NEAR(time.GameTime(), 0.1, 1e-9);
  EXPECT_EQ(time.FrameCount(), 2u);
}

TEST(Time, StallIsClampedAndBurstIsCapped) {
  Time time;
  EXPECT_EQ(FixedStepsIn(time, 10.0), Time::MaxFixedStepsPerFrame);
  EXPECT_NEAR(time.RealtimeSinceStartup(), Time::MaxFrameDelta, 1e-9);
  EXPECT_EQ(FixedStepsIn(time, 0.02), 1);  // the dropped remainder is not owed later
}

TEST(Time, DeltaInsideAFixedStepIsTheFixedStep) {
  Time time;
  time.SetFixedDeltaTime(0.01f);
  time.BeginFrame(0.016);
  ASSERT_TRUE(time.BeginFixedStep());
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.01f);
  time.EndFixedStep();
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.016f);
}

}  // namespace
}  // namespace sa
