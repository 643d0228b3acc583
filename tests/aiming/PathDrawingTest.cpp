/*
 * Checks how pointer movement becomes a flight path: when a sample is taken, what it costs in ink,
 * where it lands in the world and which side the shot leaves from. Each test scripts a stroke with
 * a known number of pixels per frame, so the expected sample counts and positions can be worked
 * out by hand. The recorder's points, the drawn line and the ink gauge are then read from the same
 * stroke and must agree.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AimingFixture.h"

namespace sa::test {
namespace {

constexpr Vec2 TouchDown{300, 400};

class PathDrawingTest : public AimingFixture {};

/// One leg of a scripted stroke: where to go, from the touch-down point, and in how many frames.
struct Leg {
  // Measured from the touch-down point, not from the end of the previous leg.
  Vec2 offset;
  int frames;
};

struct ThresholdCase {
  std::string name;
  std::vector<Leg> legs;
  std::size_t pathPoints;
};

class SampleThresholdTest : public AimingFixture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(SampleThresholdTest, PointerMustTravelThreePixelsFromTheLastSample) {
  StartPlaying();
  finger->Press(TouchDown);
  for (const Leg& leg : GetParam().legs) finger->MoveTo(TouchDown + leg.offset, leg.frames);
  PlayScript();
  EXPECT_EQ(Recorder().points.size(), GetParam().pathPoints);
  // The drawn line also holds its starting point, so it is one longer than the path even when no
  // sample was taken.
  EXPECT_EQ(Recorder().drawPoints.size(), GetParam().pathPoints + 1);
}

// The jitter case jumps from {2, 0} to {-2, 1}, over 4 pixels in one frame, yet takes no sample:
// its offsets all stay within 3 pixels of the touch-down point, the last accepted position. The
// slow drift moves 1 pixel a frame and is sampled at 3, 6 and 9.
INSTANTIATE_TEST_SUITE_P(
    Steps, SampleThresholdTest,
    ::testing::Values(ThresholdCase{"StillFinger", {{{0, 0}, 30}}, 0},
                      ThresholdCase{
                          "JitterWithinThreePixels",
                          {{{2, 0}, 1}, {{-2, 1}, 1}, {{1, -2}, 1}, {{0, 2.9f}, 1}, {{-2.1f, -2}, 1}},
                          0},
                      ThresholdCase{"StepJustShort", {{{2.99f, 0}, 1}, {{2.99f, 0}, 20}}, 0},
                      ThresholdCase{"OneStepOfThree", {{{3, 0}, 1}}, 1},
                      // Travel counts from the last accepted sample, so slow drift adds up.
                      ThresholdCase{"SlowDriftAddsUp", {{{9, 0}, 9}}, 3}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

struct InkCase {
  std::string name;
  float step;  ///< pixels per frame, straight up the screen
};

class InkBudgetTest : public AimingFixture, public ::testing::WithParamInterface<InkCase> {};

TEST_P(InkBudgetTest, StrokeStopsGrowingAfterAboutSixteenHundredPixels) {
  StartPlaying();
  const float step = GetParam().step;
  // Far more travel than the ink pays for: up the screen and most of the way back, so the lift
  // is far from the touch-down point and fires.
  const int frames = static_cast<int>(2000 / step);
  // Both legs keep the same step per frame. At 12 pixels that is 166 frames up and 146 back,
  // ending 20 × 12 = 240 pixels from the start, well outside the 70-pixel circle.
  finger->Press({540, 100})
      .MoveTo({540, 100 + step * static_cast<float>(frames)}, frames)
      .MoveTo({540, 100 + step * 20}, frames - 20);
  PlayScript();

  const std::size_t samples = Recorder().points.size();
  // The first 3 pixels of each sample are free, so a 12-pixel step pays for 9. The budget runs out
  // at the 186th sample: 186 × 9 = 1674, while 185 × 9 = 1665 is still short of 1666.
  const float paidTravel = static_cast<float>(samples) * (step - 3);
  EXPECT_GE(paidTravel, 1666.0f) << samples << " samples";
  EXPECT_LT(paidTravel - (step - 3), 1667.0f) << "one sample fewer would still have had ink";
  // The last sample may cost more than was left, so the amount can drop below zero while the gauge
  // stops at 0.
  EXPECT_LE(Recorder().amountInk, 0);
  EXPECT_FLOAT_EQ(line->endWidth, DrawCurveShotController::MinLineWidth);
  EXPECT_FLOAT_EQ(line->startWidth, DrawCurveShotController::LineWidth);
  EXPECT_FLOAT_EQ(ink->Value(), 0);
  EXPECT_TRUE(Recorder().isDrawOn) << "aiming goes on without ink";

  finger->Release();
  Frames(1);
  ASSERT_EQ(Player().firedPaths.size(), 1u);
  EXPECT_EQ(Player().firedPaths[0].size(), samples);
  EXPECT_FLOAT_EQ(Recorder().amountInk, DrawCurveShotController::FullInk);
}

INSTANTIATE_TEST_SUITE_P(Steps, InkBudgetTest,
                         ::testing::Values(InkCase{"Twelve", 12}, InkCase{"Twenty", 20},
                                           InkCase{"Forty", 40}),
                         [](const ::testing::TestParamInfo<InkCase>& info) { return info.param.name; });

TEST_F(PathDrawingTest, LineTapersAndGaugeFollowsTheInkLeft) {
  StartPlaying();
  finger->Press({540, 100}).MoveTo({540, 1100}, 20);  // 50-pixel frames
  PlayScript();
  // Twenty samples of 50 pixels, each paying for 50 - 3 = 47.
  const float left = DrawCurveShotController::FullInk - 20 * 47 * DrawCurveShotController::InkPerPixel;
  EXPECT_NEAR(Recorder().amountInk, left, 1e-5f);
  EXPECT_NEAR(ink->Value(), left * 5, 1e-4f);
  EXPECT_NEAR(line->endWidth, left, 1e-5f);
  EXPECT_FLOAT_EQ(line->startWidth, DrawCurveShotController::LineWidth);
  EXPECT_EQ(line->points, Recorder().drawPoints);
}

TEST_F(PathDrawingTest, GaugeRefillsAfterTheStroke) {
  StartPlaying();
  finger->Press({540, 100}).MoveTo({540, 1100}, 20).Release();
  PlayScript();
  // RecordingPlayer only records the shot, so the test has to set the time scale itself.
  Utility::SetTimeScale(Utility::fireTimeScale);  // as an ordinary shot would
  // The stroke pays for 940 of roughly 1667 pixels, which leaves the gauge near 0.44.
  EXPECT_LT(ink->Value(), 0.7f);
  Seconds(0.05f);
  EXPECT_LT(ink->Value(), 0.7f) << "the refill waits 0.1 s";
  Seconds(1);
  EXPECT_FLOAT_EQ(ink->Value(), 1);
}

TEST_F(PathDrawingTest, StrokeIsCopiedOntoTheGroundFromTheGunEnlarged) {
  StartPlaying();
  const Vec2 across{40, 0};
  const Vec2 up{0, 40};
  // One leg per screen axis, each a single 40-pixel sample, so the two enlargement factors can be
  // checked separately.
  finger->Press(TouchDown).MoveTo(TouchDown + across, 1).MoveTo(TouchDown + across + up, 1);
  PlayScript();

  const Vec3 gun = Gun();
  // About 0.0049 units a pixel, so the first leg covers about 0.25 units along x and the second
  // about 0.35 along z.
  const float k = UnitsPerPixel();
  const std::vector<Vec3>& drawn = Recorder().drawPoints;
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_NEAR(drawn[0].x, gun.x, 1e-4f);
  EXPECT_NEAR(drawn[0].y, CameraPosition.y - 10, 1e-4f) << "the start lies on the drawing plane";
  EXPECT_NEAR(drawn[0].z, gun.z, 1e-4f);

  const std::vector<Vec3>& path = Recorder().points;
  ASSERT_EQ(path.size(), 2u);
  // Screen right is world +x, enlarged 1.25; screen up is world +z, enlarged 1.75; at gun height.
  const Vec3 first = gun + Vec3{1.25f * 40 * k, 0, 0};
  const Vec3 second = first + Vec3{0, 0, 1.75f * 40 * k};
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(path[0][axis], first[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(path[1][axis], second[axis], 1e-4f) << "axis " << axis;
  }
  // Only the line's first point lies on the drawing plane; the others are the flight path itself,
  // at gun height.
  EXPECT_EQ(std::vector<Vec3>(drawn.begin() + 1, drawn.end()), path);
  EXPECT_NEAR(drawCamera->GetTransform().LocalEulerAngles().x, 90, 1e-3f);
}

struct SideCase {
  std::string name;
  Vec2 end;
  bool right;
};

class FiringSideTest : public AimingFixture, public ::testing::WithParamInterface<SideCase> {};

TEST_P(FiringSideTest, SideIsReadAThirdOfTheWayAlongTheLine) {
  StartPlaying();
  // A straight stroke, so the point where the side is read lies on the same side of the start as
  // the stroke's end.
  finger->Press({540, 600}).MoveTo(GetParam().end, 30).Release();
  PlayScript();
  ASSERT_EQ(Player().firedRight.size(), 1u);
  EXPECT_EQ(Player().firedRight[0], GetParam().right);
  // The side can still be read after the shot.
  EXPECT_EQ(CurveShotHelper::Instance()->isRight(), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Sides, FiringSideTest,
                         ::testing::Values(SideCase{"Right", {900, 1600}, true},
                                           SideCase{"Left", {100, 1600}, false}),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sa::test
