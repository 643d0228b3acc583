/*
 * Draws 2D shapes and text into an offscreen GL window and reads the pixels back. Tests give
 * positions in logical coordinates, 1080 × 2340 with y up, which ScreenMapping turns into window
 * pixels with row 0 at the top. Shapes are probed at single points on either side of their edges,
 * while text is judged by the extent or the centre of its dark pixels. White lighting gives a
 * white backdrop, which the ink search depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "OffscreenGl.h"

namespace sa::render::test {
namespace {

constexpr Color White{1, 1, 1};
constexpr Color Green{0.1f, 0.7f, 0.3f};
constexpr Color Black{0, 0, 0};

using GlCanvas = OffscreenGl;

// Window pixel (row 0 at the top) of a logical point in the default 540 × 1170 window.
std::pair<int, int> WindowPixel(Vec2 logical) {
  // The default window has half the logical size, so (250, 280) maps to column 125 and row (2340 −
  // 280) / 2 = 1030. Rounding down picks the pixel that contains the point.
  const Vec2 p = ScreenMapping(540, 1170).LogicalToWindow(logical);
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

::testing::AssertionResult LogicalPixelNear(const Image& image, Vec2 logical, Color expected) {
  const auto [x, y] = WindowPixel(logical);
  return PixelNear(image, x, y, expected, 0.03f);
}

TEST_F(GlCanvas, RoundedRectFillsItsLogicalRectangleExceptTheCorners) {
  renderer->SetLighting(FlatLighting(White));
  // Corner, width and height: it spans x 100 to 400 and y 200 to 360. The probes lie 6 units to
  // either side of an edge, three window pixels, clear of the smoothed border.
  const Rect rect{100, 200, 300, 160};
  const Image image = Render(FrontCamera(), [&](Renderer& r) { r.DrawRoundedRect(rect, 40, Green); });
  struct Case {
    Vec2 logical;
    Color expected;
  };
  // The bottom-right arc is centred at (360, 240). The point (396, 206) is about 49.5 away from
  // it, beyond the radius of 40, while (130, 230) is about 14 from the bottom-left centre at (140,
  // 240).
  const Case cases[] = {
      {{250, 280}, Green},  // centre
      {{106, 280}, Green},  // just inside the left edge
      {{94, 280}, White},   // just outside the left edge
      {{250, 354}, Green},  // just inside the top edge
      {{250, 366}, White},  // just outside the top edge
      {{396, 206}, White},  // inside the box but cut off by the bottom-right rounding
      {{130, 230}, Green},  // inside the bottom-left rounding's arc
      {{40, 1800}, White},  // far away
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(LogicalPixelNear(image, c.logical, c.expected))
        << "logical " << c.logical.x << ", " << c.logical.y;
  }
}

TEST_F(GlCanvas, CirclesRingsAndPolygonsCoverTheirShapes) {
  renderer->SetLighting(FlatLighting(White));
  const Vec2 triangle[] = {{600, 1000}, {1000, 1000}, {800, 1400}};
  const Image image = Render(FrontCamera(), [&](Renderer& r) {
    r.DrawCircle({300, 600}, 100, Green);
    r.DrawRing({300, 1500}, 150, 30, Black);
    r.DrawPolygon(triangle, Green);
  });
  struct Case {
    Vec2 logical;
    Color expected;
  };
  // The point (380, 680) is inside the circle's square but about 113 from its centre. The ring's
  // band lies inward from its radius, from 120 to 150: 135 is inked, 105 and 160 are not. At y =
  // 1300 the triangle spans only x 750 to 850, so (650, 1300) is outside.
  const Case cases[] = {
      {{300, 600}, Green},  {{300, 690}, Green},  {{300, 712}, White},  {{380, 680}, White},
      {{300, 1500}, White}, {{300, 1635}, Black}, {{435, 1500}, Black}, {{300, 1605}, White},
      {{300, 1660}, White}, {{800, 1100}, Green}, {{800, 1420}, White}, {{650, 1300}, White},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(LogicalPixelNear(image, c.logical, c.expected))
        << "logical " << c.logical.x << ", " << c.logical.y;
  }
}

TEST_F(GlCanvas, LaterShapesCoverEarlierOnesAndAlphaBlends) {
  renderer->SetLighting(FlatLighting(White));
  const Image image = Render(FrontCamera(), [](Renderer& r) {
    r.DrawRoundedRect({100, 100, 400, 400}, 0, Green);
    r.DrawRoundedRect({200, 200, 400, 400}, 0, {0, 0, 0, 0.5f});
  });
  EXPECT_TRUE(LogicalPixelNear(image, {150, 150}, Green));
  // Half-transparent black halves what lies below it: the green here, and the white backdrop at
  // (550, 550), where only the second square is drawn.
  EXPECT_TRUE(LogicalPixelNear(image, {300, 300}, {Green.r * 0.5f, Green.g * 0.5f, Green.b * 0.5f}));
  EXPECT_TRUE(LogicalPixelNear(image, {550, 550}, {0.5f, 0.5f, 0.5f}));
}

// The inked bounding box of pixels darker than half grey, in logical coordinates.
struct InkBox {
  // The bounds start reversed so that the first inked pixel sets all four. With no ink they stay
  // reversed, so pixels must be checked before they are used.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  int pixels = 0;
};

InkBox FindInk(const Image& image) {
  InkBox box;
  const ScreenMapping mapping(540, 1170);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y).r > 0.5f) continue;
      ++box.pixels;
      // Both corners of the pixel are mapped so that the box encloses whole pixels. As y flips,
      // the upper corner has the larger logical y and feeds top, and the lower one feeds bottom.
      const Vec2 topLeft = mapping.WindowToLogical({static_cast<float>(x), static_cast<float>(y)});
      const Vec2 bottomRight =
          mapping.WindowToLogical({static_cast<float>(x + 1), static_cast<float>(y + 1)});
      box.left = std::min(box.left, topLeft.x);
      box.right = std::max(box.right, bottomRight.x);
      box.top = std::max(box.top, topLeft.y);
      box.bottom = std::min(box.bottom, bottomRight.y);
    }
  }
  return box;
}

TEST_F(GlCanvas, TextInksInsideItsMeasuredBoxAtItsPivot) {
  renderer->SetLighting(FlatLighting(White));
  struct Case {
    const char* text;
    Vec2 position;
    Vec2 pivot;
    float size;
    FontWeight weight;
  };
  const Case cases[] = {
      {"HELLO", {540, 1170}, {0.5f, 0.5f}, 120, FontWeight::Regular},
      {"Stage 12", {60, 2200}, {0, 1}, 80, FontWeight::Bold},
      {"x2", {1020, 100}, {1, 0}, 64, FontWeight::Regular},
  };
  for (const Case& c : cases) {
    const Image image = Render(FrontCamera(), [&](Renderer& r) {
      r.DrawText(c.text, c.position,
                 {.pixelSize = c.size, .weight = c.weight, .color = Black, .pivot = c.pivot});
    });
    const Vec2 size = renderer->MeasureText(c.text, c.size, c.weight);
    // The pivot is the fraction of the text box that sits on the position. With (0, 1) the box
    // hangs right of and below the point; with (1, 0) it ends at the point and stands above it.
    const Vec2 boxMin = c.position - c.pivot * size;
    const Vec2 boxMax = boxMin + size;
    const InkBox ink = FindInk(image);
    // Stops here when nothing was drawn, as the reversed bounds would pass the four checks that
    // follow.
    ASSERT_GT(ink.pixels, 0) << c.text;
    // Glyphs ink inside their box, apart from side bearings of a pixel or two.
    const float slack = 4;
    EXPECT_GE(ink.left, boxMin.x - slack) << c.text;
    EXPECT_LE(ink.right, boxMax.x + slack) << c.text;
    EXPECT_GE(ink.bottom, boxMin.y - slack) << c.text;
    EXPECT_LE(ink.top, boxMax.y + slack) << c.text;
    // ...and fill most of its width; capitals and digits reach well up from the baseline.
    EXPECT_GT(ink.right - ink.left, size.x * 0.8f) << c.text;
    EXPECT_GT(ink.top - ink.bottom, c.size * 0.6f) << c.text;
  }
}

TEST_F(GlCanvas, TextKeepsItsLogicalPlaceInABiggerWindow) {
  renderer->SetLighting(FlatLighting(White));
  auto inkCentre = [&](int width, int height) {
    // The window must have its new size before rendering, and the mapping below must use the same
    // size to bring pixels back to logical units.
    window->SetSize(width, height);
    const Image image = Render(FrontCamera(), [&](Renderer& r) {
      r.DrawText("MENU", {300, 1800}, {.pixelSize = 90, .color = Black, .pivot = {0.5f, 0.5f}});
    });
    const ScreenMapping mapping(width, height);
    Vec2 sum{0, 0};
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.At(x, y).r > 0.5f) continue;
        // Takes the middle of each pixel; using its corner would shift the result by half a pixel,
        // which is a different logical distance in each window.
        sum += mapping.WindowToLogical({x + 0.5f, y + 0.5f});
        ++count;
      }
    }
    // Without ink the answer is a point far from (300, 1800), so the checks fail without a
    // division by zero.
    return count > 0 ? sum / static_cast<float>(count) : Vec2{-1, -1};
  };
  const Vec2 small = inkCentre(540, 1170);
  const Vec2 large = inkCentre(1080, 2340);
  EXPECT_NEAR(small.x, 300, 12);
  EXPECT_NEAR(small.y, 1800, 20);
  // Hinting and pixel snapping differ between the two raster sizes by a pixel or so.
  EXPECT_NEAR(small.x, large.x, 5);
  EXPECT_NEAR(small.y, large.y, 5);
}

}  // namespace
}  // namespace sa::render::test
