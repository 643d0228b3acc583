/*
 * Tests a canvas placed in the world, whose elements reach the screen through a camera function
 * supplied by the test. The fixture installs a pinhole projection and puts the canvas 10 m in
 * front of it, where one canvas unit covers one pixel. Layout, hit testing and painting are then
 * compared with hand-computed pixels, and conversions between world and canvas points are checked
 * as a round trip.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace sa {
namespace {

using ::testing::ElementsAre;
using testing::ExpectRectNear;
using ::testing::IsEmpty;

/// A pinhole camera at the origin looking down +z: 1000 pixels of focal length, centred on the
/// logical screen; points at or behind z = 0.1 are not visible.
std::optional<Vec2> Pinhole(const Vec3& p) {
  // Rejecting these points also keeps the division by z below away from zero and from negative
  // depths, which would mirror the image.
  if (p.z <= 0.1f) return std::nullopt;
  return Vec2(540 + 1000 * p.x / p.z, 1170 + 1000 * p.y / p.z);
}

/// A world canvas of 1000 × 1000 units at 0.01 world units each (10 × 10 m), 10 m in front.
class WorldCanvasTest : public testing::UiFixture {
 public:
  WorldCanvasTest() {
    gaugeCanvas.SetWorldToScreen(Pinhole);
    gaugeObject.GetTransform().SetPosition({0, 0, 10});
  }
  GameObject& gaugeObject = world.CreateObject("WorldCanvas");
  Canvas& gaugeCanvas = gaugeObject.AddComponent<Canvas>(CanvasDef{.mode = CanvasMode::WorldSpace});
};

TEST_F(WorldCanvasTest, ElementsProjectThroughTheCameraFunction) {
  UiRect& gauge =
      MakeRect("Warning", {.anchoredPosition = {100, 200}, .sizeDelta = {100, 20}, .raycastTarget = true},
               &gaugeObject);
  ui.UpdateLayout();
  // Canvas point (100, 200) is world (1, 2, 10): screen (640, 1370); 100 units (1 m) span 100 pixels.
  ExpectRectNear(gauge.ScreenBounds(), {{590, 1360}, {690, 1380}}, 1e-2f);
  EXPECT_THAT(HitNames({640, 1370}), ElementsAre("Warning"));
  EXPECT_THAT(HitNames({640, 1390}), IsEmpty());
}

TEST_F(WorldCanvasTest, AFartherCanvasDrawsSmaller) {
  UiRect& gauge = MakeRect("Warning", {.sizeDelta = {100, 20}}, &gaugeObject);
  gaugeObject.GetTransform().SetPosition({0, 0, 20});
  ui.UpdateLayout();
  // At 20 m the 1 m wide gauge spans 1000 * 1 / 20 = 50 pixels, half of what it covers at 10 m.
  ExpectRectNear(gauge.ScreenBounds(), {{515, 1165}, {565, 1175}}, 1e-2f);
}

TEST_F(WorldCanvasTest, WorldPointsMapToCanvasPointsAndBack) {
  // The yaw tilts the canvas away from the world axes, so a conversion that merely dropped z would
  // fail.
  gaugeObject.GetTransform().SetLocalEulerAngles({0, 30, 0});
  const Vec3 target = gaugeCanvas.CanvasToWorld({250, -120});
  // Moving 3 m along the canvas normal must not change the answer: the point is projected
  // perpendicularly onto the canvas plane.
  const Vec2 back = gaugeCanvas.WorldToCanvas(target + gaugeObject.GetTransform().Forward() * 3.0f);
  EXPECT_NEAR(back.x, 250, 1e-2f);
  EXPECT_NEAR(back.y, -120, 1e-2f);
}

TEST_F(WorldCanvasTest, AGaugePlacedOverAWorldPointDrawsThere) {
  GameObject& gauge = world.CreateObject("Warning", &gaugeObject);
  UiRect& rect = gauge.AddComponent<UiRect>(UiRectDef{.sizeDelta = {80, 16}});
  gauge.AddComponent<Image>(ImageDef{.color = {1, 0, 0, 1}});
  // At 0.01 world units per canvas unit this point is canvas (-200, 150), which is also its pixel
  // offset from the screen centre at this depth.
  rect.SetAnchoredPosition(gaugeCanvas.WorldToCanvas({-2, 1.5f, 10}));
  Frame();
  ASSERT_EQ(painter.Calls().size(), 1u);
  const Rect2 drawn = painter.ScreenBounds(painter.Calls()[0]);
  EXPECT_NEAR(drawn.Center().x, 540 - 200, 1e-2f);
  EXPECT_NEAR(drawn.Center().y, 1170 + 150, 1e-2f);
}

TEST_F(WorldCanvasTest, BehindTheCameraOrWithoutACameraNothingIsDrawnOrHit) {
  UiRect& gauge = MakeRect("Warning", {.sizeDelta = {100, 20}, .raycastTarget = true}, &gaugeObject);
  gauge.GetGameObject().AddComponent<Image>();
  gaugeObject.GetTransform().SetPosition({0, 0, -5});
  Frame();
  EXPECT_TRUE(painter.Calls().empty());
  EXPECT_FALSE(gauge.IsOnScreen());
  // Moves the canvas back into view first, so that only the empty camera function can explain the
  // missing drawing and hit.
  gaugeObject.GetTransform().SetPosition({0, 0, 10});
  gaugeCanvas.SetWorldToScreen({});
  Frame();
  EXPECT_TRUE(painter.Calls().empty());
  EXPECT_THAT(HitNames({540, 1170}), IsEmpty());
}

}  // namespace
}  // namespace sa
