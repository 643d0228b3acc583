#include <cmath>
#include <string>
#include <vector>

#include "AimingFixture.h"
#include "aiming/CurveShotHelper.h"
#include "platform/log/Log.h"
#include "support/GameContent.h"

namespace sa::test {
namespace {

/// A plain world with the hub and two end points; no engine frame is needed for curves.
class HostileCurveTest : public ::testing::Test {
 protected:
  // Both ends share x and y and lie 2 apart in z, so a change in x is pure bend and z shows the
  // progress along the line.
  HostileCurveTest() {
    start.GetTransform().SetPosition({1, 0.5f, 2});
    end.GetTransform().SetPosition({1, 0.5f, 4});
  }
  // Declared first because members are built in declaration order and the ones below are created
  // in this world.
  World world;
  CurveShotHelper& hub = world.CreateObject("Hub").AddComponent<CurveShotHelper>();
  GameObject& start = world.CreateObject("Shooter");
  GameObject& end = world.CreateObject("Agent");
};

struct BendCase {
  std::string name;
  // Sideways shift, along x, of the control point from the middle of the line; the sign picks the
  // side.
  int randomX;
};

class CurveBendTest : public HostileCurveTest, public ::testing::WithParamInterface<BendCase> {};

TEST_P(CurveBendTest, SixtyOnePointsBentHalfTheControlOffset) {
  const std::vector<Vec3> curve = hub.Curve(start, end, GetParam().randomX);
  ASSERT_EQ(curve.size(), 61u);
  EXPECT_TRUE(math::ApproxEqual(curve.front(), start.GetTransform().Position()));
  // The last parameter falls a rounding short of 1, so the last point all but reaches the agent.
  EXPECT_NEAR(curve.back().z, 4, 1e-4f);
  EXPECT_NEAR(curve.back().x, 1, 1e-4f);
  // Index 30 is t = 0.5, where 2 t (1 - t) is 0.5: a randomX of 3 gives x = 1 + 1.5 = 2.5, and -2
  // gives x = 0.
  EXPECT_NEAR(curve[30].x, 1 + GetParam().randomX * 0.5f, 1e-4f);
  EXPECT_NEAR(curve[30].z, 3, 1e-4f);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const float t = static_cast<float>(i) / 60;
    EXPECT_NEAR(curve[i].y, 0.5f, 1e-5f);
    // Progress along the line is linear in t; only x bends, by 2 t (1 - t) randomX.
    EXPECT_NEAR(curve[i].z, 2 + 2 * t, 1e-4f) << i;
    EXPECT_NEAR(curve[i].x, 1 + 2 * t * (1 - t) * GetParam().randomX, 1e-4f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Bends, CurveBendTest,
                         ::testing::Values(BendCase{"Straight", 0}, BendCase{"RightThree", 3},
                                           BendCase{"LeftTwo", -2}),
                         [](const ::testing::TestParamInfo<BendCase>& info) { return info.param.name; });

TEST_F(HostileCurveTest, EachRequestIsANewList) {
  // Held as the call hands it over: a list shared between requests would change under it.
  const std::vector<Vec3>& first = hub.Curve(start, end, 1);
  const std::vector<Vec3> asMade = first;
  end.GetTransform().SetPosition({-3, 0.5f, 9});
  const std::vector<Vec3>& second = hub.Curve(start, end, -4);
  ASSERT_EQ(second.size(), 61u);
  EXPECT_NE(first.data(), second.data());
  EXPECT_EQ(first, asMade) << "a later request changed an earlier curve";
  EXPECT_FALSE(math::ApproxEqual(second[30], first[30]));
}

/// The real game scene as the game builds it, without playing it.
class CurveShotHelperTest : public ::testing::Test {
 protected:
  CurveShotHelperTest() {
    log::SetEcho(false);
    content.AttachTo(engine);
  }
  ~CurveShotHelperTest() override {
    engine.GetWorld().DestroyAll();
    GameContent::Detach(engine);
    log::SetEcho(true);
  }
  GameContent content;
  Engine engine;
};

TEST_F(CurveShotHelperTest, CreationShowsTheDrawAimChild) {
  auto loaded = engine.Scenes().LoadScene("CarGame");
  ASSERT_TRUE(loaded) << loaded.GetError().message;
  CurveShotHelper* hub = CurveShotHelper::Instance();
  ASSERT_NE(hub, nullptr);
  GameObject& self = hub->GetGameObject();
  ASSERT_GT(self.ChildCount(), CurveShotHelper::DrawAimChild);
  GameObject& drawAim = self.Child(CurveShotHelper::DrawAimChild);
  // The draw-aim objects are what the hub shows: the recorder, its camera and its line.
  DrawCurveShotController* recorder = drawAim.GetComponent<DrawCurveShotController>();
  ASSERT_NE(recorder, nullptr) << "child " << CurveShotHelper::DrawAimChild << " is " << drawAim.Name();
  EXPECT_TRUE(drawAim.IsActiveInHierarchy());
  EXPECT_EQ(DrawCurveShotController::Instance(), recorder) << "the recorder woke when its child was shown";
  ASSERT_TRUE(recorder->cam && recorder->lineRenderer);
  EXPECT_TRUE(recorder->cam->GetGameObject().IsActiveInHierarchy());
  EXPECT_TRUE(recorder->lineRenderer->GetGameObject().IsActiveInHierarchy());
  // Nothing else of the hub's is shown by it: the children before it stay as stored.
  for (std::size_t i = 0; i < CurveShotHelper::DrawAimChild; ++i) {
    EXPECT_EQ(self.Child(i).GetComponent<DrawCurveShotController>(), nullptr);
  }
}

class OffCurveShotTest : public AimingFixture {};

TEST_F(OffCurveShotTest, WithoutAStrokeOnlyRestoresTime) {
  StartPlaying();
  finger->Press({540, 300}).MoveTo({700, 1200}, 20).Release();
  PlayScript();
  const std::vector<Vec3> path = CurveShotHelper::Instance()->GetPoints();
  // An empty path would make the equality check after the call pass without proving anything.
  ASSERT_FALSE(path.empty());
  const std::vector<Vec3> drawn = Recorder().drawPoints;

  // Slowed by hand so that the return to normal time can be seen.
  Utility::SetTimeScale(Utility::slowTimeScale);
  CurveShotHelper::Instance()->OffCurveShot();
  EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale);
  EXPECT_EQ(CurveShotHelper::Instance()->GetPoints(), path) << "the path stays for the shot";
  EXPECT_EQ(Recorder().drawPoints, drawn);
  EXPECT_FALSE(Recorder().isDrawOn);
  EXPECT_FALSE(line->IsEnabled());
  EXPECT_FLOAT_EQ(Recorder().amountInk, DrawCurveShotController::FullInk);
}

TEST_F(OffCurveShotTest, NextTouchStartsAFreshPath) {
  StartPlaying();
  finger->Press({540, 300}).MoveTo({700, 1200}, 20).Release();
  PlayScript();
  ASSERT_EQ(Recorder().stroke.points.size(), 20u);
  finger->Press({540, 300}).MoveTo({540, 500}, 4);
  PlayScript();
  EXPECT_EQ(Recorder().stroke.points.size(), 4u);
  EXPECT_EQ(Recorder().drawPoints.size(), 5u);
}

}  // namespace
}  // namespace sa::test
