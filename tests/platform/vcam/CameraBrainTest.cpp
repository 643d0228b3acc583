/*
 * Tests how the brain chooses a live virtual camera and carries its pose and field of view to the
 * main camera, by a cut or by a timed blend. Tests change priorities, activity or transforms, step
 * the rig with Frame(), and read the main camera afterwards. A frame lasts 0.1 s by default, so a
 * 1 s blend takes ten frames after the one that starts it. That starting frame still shows the
 * outgoing view, which is why the tests step one frame before counting blend frames.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "CameraWorld.h"
#include "platform/vcam/CameraBlend.h"

namespace sa {
namespace {

using test::CameraWorld;

constexpr float Tolerance = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = Tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraBrainTest : public ::testing::Test {
 protected:
  // With cuts as the default, one frame is enough to see the result of a selection; tests about
  // blending set their own default.
  void SetUp() override { rig.brain.SetDefaultBlend({.style = BlendStyle::Cut, .duration = 0}); }
  CameraWorld rig;
};

TEST_F(CameraBrainTest, PicksTheHighestPriorityAmongActiveCameras) {
  VirtualCamera& low = rig.StillCamera("Low", {1, 0, 0}, 5);
  VirtualCamera& high = rig.StillCamera("High", {2, 0, 0}, 20);
  VirtualCamera& middle = rig.StillCamera("Middle", {3, 0, 0}, 10);
  rig.Frame();
  EXPECT_EQ(rig.brain.ActiveCamera(), &high);
  ExpectNear(rig.MainPosition(), {2, 0, 0});

  high.GetGameObject().SetActive(false);
  rig.Frame();
  EXPECT_EQ(rig.brain.ActiveCamera(), &middle) << "deactivating the live camera falls back to the next";

  // 11 just beats the 10 of Middle, while High with its 20 is still inactive.
  low.SetPriority(11);
  rig.Frame();
  EXPECT_EQ(rig.brain.ActiveCamera(), &low) << "priority changes count at once";

  high.GetGameObject().SetActive(true);
  rig.Frame();
  EXPECT_EQ(rig.brain.ActiveCamera(), &high);
}

TEST_F(CameraBrainTest, AmongEqualPrioritiesTheMostRecentlyActivatedWins) {
  VirtualCamera& first = rig.StillCamera("First", {1, 0, 0}, 10);
  VirtualCamera& second = rig.StillCamera("Second", {2, 0, 0}, 10);
  rig.Frame();
  // Creating a camera counts as activating it, so with equal priorities the later one wins.
  EXPECT_EQ(rig.brain.ActiveCamera(), &second);

  // No frame runs between the two calls, so the brain cannot find this by comparing frames: the
  // reactivation itself has to renew the camera's place in the order.
  first.GetGameObject().SetActive(false);
  first.GetGameObject().SetActive(true);
  rig.Frame();
  EXPECT_EQ(rig.brain.ActiveCamera(), &first);

  first.SetEnabled(false);
  rig.Frame();
  EXPECT_EQ(rig.brain.ActiveCamera(), &second) << "a disabled component is not a candidate";
}

TEST_F(CameraBrainTest, WithNoActiveCameraTheMainCameraStaysWhereItIs) {
  rig.mainCamera.GetTransform().SetPosition({7, 8, 9});
  VirtualCamera& only = rig.StillCamera("Only", {1, 0, 0}, 10);
  only.GetGameObject().SetActive(false);
  rig.Frame();
  // Having no candidate is a valid state: the live camera is null and the main camera's transform
  // is not written.
  EXPECT_EQ(rig.brain.ActiveCamera(), nullptr);
  ExpectNear(rig.MainPosition(), {7, 8, 9});
}

TEST_F(CameraBrainTest, DestroyedLiveCameraFallsBackWithoutDangling) {
  rig.StillCamera("Back", {1, 0, 0}, 5);
  VirtualCamera& front = rig.StillCamera("Front", {2, 0, 0}, 10);
  // Set before the first frame, yet that frame still cuts to Front, because there is no earlier
  // live camera to blend from.
  rig.brain.SetDefaultBlend({.style = BlendStyle::Linear, .duration = 1});
  rig.Frame();
  rig.world.Destroy(front.GetGameObject());
  // The live camera is really gone before the next frame, so the brain has to start the blend from
  // a state it kept and not from the destroyed component.
  rig.world.FlushDestroyed();
  rig.Frame();
  ASSERT_NE(rig.brain.ActiveCamera(), nullptr);
  EXPECT_EQ(rig.brain.ActiveCamera()->GetGameObject().Name(), "Back");
  ExpectNear(rig.MainPosition(), {2, 0, 0});  // the blend starts from what was on screen
  rig.Frames(10);
  ExpectNear(rig.MainPosition(), {1, 0, 0});
}

TEST_F(CameraBrainTest, CutIsImmediate) {
  rig.StillCamera("A", {0, 0, 0}, 10, 40);
  VirtualCamera& b = rig.StillCamera("B", {10, 0, 0}, 5, 80);
  rig.Frame();
  b.SetPriority(20);
  rig.Frame();
  EXPECT_FALSE(rig.brain.IsBlending());
  ExpectNear(rig.MainPosition(), {10, 0, 0});
  EXPECT_FLOAT_EQ(rig.MainFieldOfView(), 80);
}

TEST_F(CameraBrainTest, LinearBlendIsHalfwayAtHalfItsDuration) {
  rig.brain.SetDefaultBlend({.style = BlendStyle::Linear, .duration = 1});
  VirtualCamera& a = rig.StillCamera("A", {0, 0, 0}, 10, 40);
  a.GetTransform().SetEulerAngles({0, 0, 0});
  VirtualCamera& b = rig.StillCamera("B", {10, 4, 0}, 5, 80);
  b.GetTransform().SetEulerAngles({0, 90, 0});
  rig.Frame();
  EXPECT_FALSE(rig.brain.IsBlending()) << "the first live camera is cut to";

  b.SetPriority(20);
  rig.Frame();
  EXPECT_TRUE(rig.brain.IsBlending());
  EXPECT_EQ(rig.brain.ActiveCamera(), &b);
  ExpectNear(rig.MainPosition(), {0, 0, 0});  // the blend's first frame shows where it starts

  rig.Frames(5);
  // Five frames of 0.1 s are half of the 1 s blend, so each quantity is at its midpoint: field of
  // view 40 to 80 gives 60, and yaw 0 to 90 gives 45.
  ExpectNear(rig.MainPosition(), {5, 2, 0});
  EXPECT_NEAR(rig.MainFieldOfView(), 60, Tolerance);
  EXPECT_NEAR(rig.mainCamera.GetTransform().EulerAngles().y, 45, 1e-2f);
  EXPECT_NEAR(rig.brain.BlendProgress(), 0.5f, Tolerance);

  rig.Frames(5);
  EXPECT_FALSE(rig.brain.IsBlending());
  ExpectNear(rig.MainPosition(), {10, 4, 0});
  EXPECT_NEAR(rig.MainFieldOfView(), 80, Tolerance);
}

TEST(CameraBlend, WeightsRunFromZeroToOneWithTheirShape) {
  struct Case {
    BlendStyle style;
    float atQuarter;
  };
  // The expected values at t = 0.25 follow t for Linear, t² = 0.0625 for EaseIn, 1 - 0.75² =
  // 0.4375 for EaseOut and 3t² - 2t³ = 0.15625 for EaseInOut.
  const Case cases[] = {
      {BlendStyle::Linear, 0.25f},
      {BlendStyle::EaseIn, 0.0625f},
      {BlendStyle::EaseOut, 0.4375f},
      {BlendStyle::EaseInOut, 0.15625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    EXPECT_FLOAT_EQ(BlendWeight(c.style, 0), 0);
    EXPECT_FLOAT_EQ(BlendWeight(c.style, 1), 1);
    EXPECT_NEAR(BlendWeight(c.style, 0.25f), c.atQuarter, 1e-6f);
    float previous = 0;
    for (int i = 1; i <= 20; ++i) {
      const float weight = BlendWeight(c.style, i / 20.0f);
      // Weights may not run backwards, or a blend would visibly reverse on its way.
      EXPECT_GE(weight, previous);
      previous = weight;
    }
    EXPECT_FLOAT_EQ(BlendWeight(c.style, 2), 1) << "progress past the end is clamped";
  }
  // Cut is kept out of the table because it already has its full weight at progress 0, where the
  // other styles must give 0.
  EXPECT_FLOAT_EQ(BlendWeight(BlendStyle::Cut, 0), 1);
}

TEST_F(CameraBrainTest, EaseInOutBlendIsSymmetricAboutItsMiddle) {
  rig.brain.SetDefaultBlend({.style = BlendStyle::EaseInOut, .duration = 1});
  rig.StillCamera("A", {0, 0, 0}, 10);
  VirtualCamera& b = rig.StillCamera("B", {10, 0, 0}, 5);
  rig.Frame();
  b.SetPriority(20);
  rig.Frame();
  // Progress is now 0.2, and 0.8 after the next six frames. The curve gives 0.104 and 0.896, so x
  // is 1.04 and 8.96, equally far from the two ends.
  rig.Frames(2);
  const float early = rig.MainPosition().x;
  rig.Frames(6);
  const float late = rig.MainPosition().x;
  EXPECT_LT(early, 2) << "eases in: slower than linear at the start";
  EXPECT_NEAR(early, 10 - late, 1e-3f);
}

TEST_F(CameraBrainTest, ANewLiveCameraDuringABlendBlendsFromTheBlendedState) {
  rig.brain.SetDefaultBlend({.style = BlendStyle::Linear, .duration = 1});
  rig.StillCamera("A", {0, 0, 0}, 10, 40);
  VirtualCamera& b = rig.StillCamera("B", {10, 0, 0}, 5, 80);
  VirtualCamera& c = rig.StillCamera("C", {0, 10, 0}, 1, 60);
  rig.Frame();
  b.SetPriority(20);
  rig.Frame();
  // Brings the blend from A to B to 0.4, so that the next frame is the one that reaches 0.5.
  rig.Frames(4);
  c.SetPriority(30);
  rig.Frame();  // A→B reaches 0.5 this frame, and C takes over from there
  EXPECT_EQ(rig.brain.ActiveCamera(), &c);
  EXPECT_TRUE(rig.brain.IsBlending());
  ExpectNear(rig.MainPosition(), {5, 0, 0});
  EXPECT_NEAR(rig.MainFieldOfView(), 60, Tolerance);

  rig.Frames(5);
  // Halfway from the captured (5, 0, 0) to C at (0, 10, 0). Starting from A or B instead would
  // give x = 0 or x = 5.
  ExpectNear(rig.MainPosition(), {2.5f, 5, 0});
  rig.Frames(5);
  EXPECT_FALSE(rig.brain.IsBlending());
  ExpectNear(rig.MainPosition(), {0, 10, 0});
}

TEST_F(CameraBrainTest, BlendFollowsAnOutgoingCameraThatStaysActive) {
  rig.brain.SetDefaultBlend({.style = BlendStyle::Linear, .duration = 1});
  VirtualCamera& a = rig.StillCamera("A", {0, 0, 0}, 10);
  VirtualCamera& b = rig.StillCamera("B", {10, 0, 0}, 5);
  rig.Frame();
  b.SetPriority(20);
  rig.Frame();
  // A is moved after the blend began. The midpoint of (0, 20, 0) and (10, 0, 0) is (5, 10, 0),
  // whereas a start frozen at the switch would leave y at 0.
  a.GetTransform().SetPosition({0, 20, 0});
  rig.Frames(5);
  ExpectNear(rig.MainPosition(), {5, 10, 0});
}

TEST_F(CameraBrainTest, BlendsRunOnTheChosenClock) {
  struct Case {
    CameraClock clock;
    float timeScale;
    float expectedX;  // after five frames of 0.1 real seconds into a 1 s linear blend
  };
  // Game time is scaled: five frames at scale 0.5 give 0.25 s of blend and x = 2.5, and at scale 0
  // the blend stays at its start. Real time ignores the scale.
  const Case cases[] = {
      {CameraClock::Game, 1, 5},    {CameraClock::Game, 0.5f, 2.5f}, {CameraClock::Game, 0, 0},
      {CameraClock::Real, 0.5f, 5}, {CameraClock::Real, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    // A fresh rig for each case keeps the clock, the time scale and a half-finished blend from
    // leaking into the next one.
    CameraWorld local;
    local.brain.SetDefaultBlend({.style = BlendStyle::Linear, .duration = 1});
    local.brain.SetClock(c.clock);
    local.StillCamera("A", {0, 0, 0}, 10);
    VirtualCamera& b = local.StillCamera("B", {10, 0, 0}, 5);
    local.Frame();
    local.time.SetTimeScale(c.timeScale);
    b.SetPriority(20);
    local.Frame();
    local.Frames(5);
    EXPECT_NEAR(local.MainPosition().x, c.expectedX, 1e-3f);
  }
}

TEST_F(CameraBrainTest, MainCameraGetsALensAndTheLiveFieldOfView) {
  // A separate world whose main object starts without a lens, because the rig's constructor has
  // already handed its own main camera to the brain.
  World world;
  CameraBrain brain(world);
  GameObject& main = world.CreateObject("Main");
  EXPECT_EQ(main.GetComponent<CameraLens>(), nullptr);
  brain.SetMainCamera(&main);
  ASSERT_NE(main.GetComponent<CameraLens>(), nullptr);
  EXPECT_EQ(brain.MainCamera(), &main);

  rig.StillCamera("A", {0, 0, 0}, 10, 46);
  rig.Frame();
  EXPECT_FLOAT_EQ(rig.MainFieldOfView(), 46);
  // The same camera stays live, so its new lens value has to show on the next frame without any
  // switch.
  rig.brain.ActiveCamera()->SetFieldOfView(110);
  rig.Frame();
  EXPECT_FLOAT_EQ(rig.MainFieldOfView(), 110);
}

TEST_F(CameraBrainTest, DefaultBlendStyleCanBeChangedAlone) {
  rig.brain.SetDefaultBlend({.style = BlendStyle::EaseInOut, .duration = 0.8f});
  rig.brain.SetDefaultBlendStyle(BlendStyle::EaseIn);
  EXPECT_EQ(rig.brain.DefaultBlend().style, BlendStyle::EaseIn);
  // The style setter must leave the duration alone, so 0.8 survives it.
  EXPECT_FLOAT_EQ(rig.brain.DefaultBlend().duration, 0.8f);
}

}  // namespace
}  // namespace sa
