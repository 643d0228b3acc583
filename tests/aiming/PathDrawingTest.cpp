#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AimingFixture.h"
#include "platform/engine/RenderSystem.h"
#include "platform/render/CameraView.h"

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
  EXPECT_EQ(Recorder().stroke.points.size(), GetParam().pathPoints);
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
  finger->Press({540, 100})
      .MoveTo({540, 100 + step * static_cast<float>(frames)}, frames)
      .MoveTo({540, 100 + step * 20}, frames - 20);
  PlayScript();

  const std::size_t samples = Recorder().stroke.points.size();
  const float paidTravel = static_cast<float>(samples) * (step - 3);
  EXPECT_GE(paidTravel, 1666.0f) << samples << " samples";
  EXPECT_LT(paidTravel - (step - 3), 1667.0f) << "one sample fewer would still have had ink";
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
  finger->Press(TouchDown).MoveTo(TouchDown + across, 1).MoveTo(TouchDown + across + up, 1);
  PlayScript();

  const Vec3 gun = Gun();
  const float k = UnitsPerPixel();
  const std::vector<Vec3>& drawn = Recorder().drawPoints;
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_NEAR(drawn[0].x, gun.x, 1e-4f);
  EXPECT_NEAR(drawn[0].y, gun.y, 1e-4f) << "the drawing camera stands its depth above the gun";
  EXPECT_NEAR(drawn[0].z, gun.z, 1e-4f);

  const std::vector<Vec3>& path = Recorder().stroke.points;
  ASSERT_EQ(path.size(), 2u);
  // Screen right is world +x, enlarged 1.25; screen up is world +z, enlarged 1.75; at gun height.
  const Vec3 first = gun + Vec3{1.25f * 40 * k, 0, 0};
  const Vec3 second = first + Vec3{0, 0, 1.75f * 40 * k};
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(path[0][axis], first[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(path[1][axis], second[axis], 1e-4f) << "axis " << axis;
  }
  EXPECT_EQ(std::vector<Vec3>(drawn.begin() + 1, drawn.end()), path);
  EXPECT_NEAR(drawCamera->GetTransform().LocalEulerAngles().x, 90, 1e-3f);
}

struct TurnedViewCase {
  std::string name;
  float yaw;         ///< degrees the main view is turned from world +z
  float agentScale;  ///< the agent's uniform scale (a large agent lifts the gun)
};

/// Draws through a main view standing behind and above the gun, turned by a yaw: the view a
/// vantage point gives. What counts is the line as the player sees it, so it is projected
/// through that view.
class TurnedViewTest : public AimingFixture, public ::testing::WithParamInterface<TurnedViewCase> {
 protected:
  void TurnTheView() {
    Player().GetTransform().SetLocalScale(Vec3(GetParam().agentScale));
    Player().GetTransform().SetRotation(math::FromEuler({0, GetParam().yaw, 0}));
    GameObject& eye = engine.GetWorld().CreateObject("MainView");
    eye.SetTag("MainCamera");
    eye.AddComponent<CameraLens>().SetFieldOfView(50);
    const Vec3 behind = math::FromEuler({0, GetParam().yaw, 0}) * Vec3{0, 5, -7};
    eye.GetTransform().SetPosition(Gun() + behind);
    eye.GetTransform().LookAt(Gun() + math::FromEuler({0, GetParam().yaw, 0}) * Vec3{0, 0, 4});
    engine.Cameras().SetMainCamera(&eye);
    view = RenderSystem::ViewOf(eye);
  }
  Vec2 OnScreen(const Vec3& world) const {
    const Vec3 screen = render::WorldToScreen(view, world);
    return {screen.x, screen.y};
  }
  render::CameraView view;
};

TEST_P(TurnedViewTest, TheLineRunsOnScreenTheWayTheFingerMovedFromTheGun) {
  StartPlaying();
  TurnTheView();
  // Screen directions of the finger: right, up, left, and up and to the left. Each stroke comes
  // back and lifts where it went down, so it cancels and the next can be drawn.
  for (const Vec2 direction : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, glm::normalize(Vec2{-1, 1})}) {
    finger->Press({540, 700}).MoveTo(Vec2{540, 700} + direction * 300.0f, 20);
    PlayScript();

    const std::vector<Vec3>& drawn = Recorder().drawPoints;
    ASSERT_GT(drawn.size(), 10u);
    EXPECT_LT(glm::distance(drawn.front(), Gun()), 1e-3f) << "the line starts at the gun";
    for (const Vec3& point : drawn)
      EXPECT_NEAR(point.y, Gun().y, 1e-3f) << "the line lies at the gun's height";
    const Vec2 run = OnScreen(drawn.back()) - OnScreen(drawn.front());
    ASSERT_GT(glm::length(run), 50.0f);
    const float angle = std::acos(std::clamp(glm::dot(glm::normalize(run), direction), -1.0f, 1.0f));
    EXPECT_LT(angle * math::RadToDeg, 15.0f)
        << "finger (" << direction.x << ", " << direction.y << ") drew a line running (" << run.x << ", "
        << run.y << ") on screen";
    finger->MoveTo({540, 700}, 2).Release();
    PlayScript();
    ASSERT_TRUE(Player().firedPaths.empty()) << "the lift at the touch-down point cancels";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, TurnedViewTest,
    ::testing::Values(TurnedViewCase{"Ahead", 0, 1}, TurnedViewCase{"QuarterRightLargeAgent", 90, 1.5f},
                      TurnedViewCase{"Behind", 180, 1}, TurnedViewCase{"BackLeftLargeAgent", -135, 1.5f}),
    [](const ::testing::TestParamInfo<TurnedViewCase>& info) { return info.param.name; });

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
