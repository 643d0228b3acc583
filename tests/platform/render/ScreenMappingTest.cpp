/*
 * Checks the arithmetic that fits a 1080 by 2340 portrait screen into windows of other shapes. A
 * mapping is built from a window size alone and yields a canvas rectangle, a scale and point
 * conversions both ways. Window points count down from the top, logical points count up from the
 * bottom.
 */
#include <gtest/gtest.h>

#include "platform/render/ScreenMapping.h"

namespace sa::render {
namespace {

TEST(ScreenMapping, LetterboxesThePortraitScreenIntoAnyWindow) {
  struct Case {
    int width, height;
    PixelRect canvas;
    float scale;
  };
  // The smaller of width / 1080 and height / 2340 is the scale. At 1080x1920 that is 1920 / 2340 =
  // 0.8205, so the canvas is 886 wide and each bar is (1080 - 886) / 2 = 97.
  const Case cases[] = {
      {540, 1170, {0, 0, 540, 1170}, 0.5f},       // the default window: exact half size
      {1080, 1920, {97, 0, 886, 1920}, 0.8205f},  // wider: bars left and right
      {800, 2400, {0, 333, 800, 1733}, 0.7407f},  // taller: bars above and below
      {1080, 2340, {0, 0, 1080, 2340}, 1.0f},
  };
  for (const Case& c : cases) {
    const ScreenMapping mapping(c.width, c.height);
    EXPECT_EQ(mapping.Canvas(), c.canvas) << c.width << "x" << c.height;
    EXPECT_NEAR(mapping.Scale(), c.scale, 1e-3f) << c.width << "x" << c.height;
    // GL counts rows from the bottom: the same bars, mirrored.
    const PixelRect up = mapping.CanvasBottomUp();
    // The bars can differ by a pixel: at 800x2400 the top one is 333 and the bottom one 2400 - 333
    // - 1733 = 334.
    EXPECT_EQ(up.y, c.height - c.canvas.y - c.canvas.height) << c.width << "x" << c.height;
  }
}

TEST(ScreenMapping, MapsCornersAndCentreBothWays) {
  struct Case {
    int width, height;
    Vec2 window;
    Vec2 logical;
  };
  const Case cases[] = {
      {540, 1170, {0, 1170}, {0, 0}},           {540, 1170, {540, 0}, {1080, 2340}},
      {540, 1170, {270, 585}, {540, 1170}},     {1080, 1920, {97, 1920}, {0, 0}},
      {1080, 1920, {540, 960}, {540, 1170}},    {1080, 1920, {983, 0}, {1080, 2340}},
      {800, 2400, {0, 2066}, {0, 0}},           {800, 2400, {800, 333}, {1080, 2340}},
      {800, 2400, {400, 1199.5f}, {540, 1170}},
  };
  for (const Case& c : cases) {
    const ScreenMapping mapping(c.width, c.height);
    const Vec2 logical = mapping.WindowToLogical(c.window);
    EXPECT_NEAR(logical.x, c.logical.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(logical.y, c.logical.y, 0.5f) << c.width << "x" << c.height;
    // The unrounded result goes back, so this leg can be held to a much tighter tolerance than the
    // half unit above.
    const Vec2 back = mapping.LogicalToWindow(logical);
    EXPECT_NEAR(back.x, c.window.x, 1e-3f);
    EXPECT_NEAR(back.y, c.window.y, 1e-3f);
  }
}

TEST(ScreenMapping, PointsInTheBarsFallOffTheCanvas) {
  const ScreenMapping wide(1080, 1920);
  // The canvas spans x from 97 to 983 here, so 40 and 1040 miss it on either side.
  EXPECT_FALSE(ScreenMapping::OnCanvas(wide.WindowToLogical({40, 960})));
  EXPECT_FALSE(ScreenMapping::OnCanvas(wide.WindowToLogical({1040, 960})));
  EXPECT_TRUE(ScreenMapping::OnCanvas(wide.WindowToLogical({540, 960})));
  const ScreenMapping tall(800, 2400);
  EXPECT_FALSE(ScreenMapping::OnCanvas(tall.WindowToLogical({400, 100})));
  EXPECT_FALSE(ScreenMapping::OnCanvas(tall.WindowToLogical({400, 2300})));
}

}  // namespace
}  // namespace sa::render
