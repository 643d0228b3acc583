/*
 * Checks how the painter turns interface calls into renderer primitives, and what those leave on
 * screen. The table-driven half paints into the null renderer and compares the frame's primitive
 * counts. The other half paints offscreen, reads the image back and probes it at logical points,
 * where y grows upwards. In both, the painter's frame is nested inside the renderer's, and results
 * are read after both have ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/RendererPainter.h"

namespace sa::app::test {
namespace {

constexpr Color Black{0, 0, 0, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color White{1, 1, 1, 1};
constexpr Vec2 Logical{1080, 2340};
constexpr Vec2 Middle{540, 1170};

// Applied from right to left: the point `about` moves to the origin, the turn happens there, and
// the last step moves it back, so `about` itself stays fixed. Positive degrees turn the x axis
// towards the y axis.
Affine2 Rotation(float degrees, Vec2 about) {
  const float a = degrees * math::DegToRad;
  const Affine2 turn{{std::cos(a), std::sin(a)}, {-std::sin(a), std::cos(a)}, {0, 0}};
  return Affine2::Translation(about) * turn * Affine2::Translation(-about);
}

// Which renderer primitive each painter call becomes.

struct RouteCase {
  const char* name;
  Affine2 transform;
  std::function<void(UiPainter&)> paint;
  // Counts left out are zero and must match exactly. A negative polygon count means "two or more",
  // for shapes whose number of pieces is the painter's own choice.
  render::FrameStats expected;
};

class PainterRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PainterRoutes, SmoothPrimitivesWhereTheyFitPolygonsElsewhere) {
  auto created = render::NullRenderer::Create();
  ASSERT_TRUE(created.IsOk()) << created.GetError().message;
  render::NullRenderer& renderer = *created.Value();
  RendererPainter painter(renderer);
  renderer.BeginFrame({});
  painter.BeginFrame(Logical);
  painter.SetTransform(GetParam().transform);
  GetParam().paint(painter);
  painter.EndFrame();
  renderer.EndFrame();
  // These are the figures of the frame just ended, so they are read after EndFrame.
  const render::FrameStats& got = renderer.LastFrameStats();
  const render::FrameStats& want = GetParam().expected;
  EXPECT_EQ(got.roundedRects, want.roundedRects);
  EXPECT_EQ(got.circles, want.circles);
  EXPECT_EQ(got.rings, want.rings);
  EXPECT_EQ(got.texts, want.texts);
  if (want.polygons < 0) {
    EXPECT_GE(got.polygons, 2) << "a partial ring is drawn as several quads";
  } else {
    EXPECT_EQ(got.polygons, want.polygons);
  }
}

// Doubles first and then shifts, so (50, 20) lands on (200, 90). Circles stay circles.
const Affine2 Even = Affine2::Translation({100, 50}) * Affine2::Scaling({2, 2});
// Stretches x only, which turns a circle into an ellipse.
const Affine2 Uneven = Affine2::Scaling({2, 1});
const Affine2 Turned = Rotation(30, Middle);
const std::vector<Vec2> Square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// A star around its centre, closed: the fan's triangles are not one convex outline.
const std::vector<Vec2> Star = [] {
  // The centre comes first, then eleven rim points at steps of 36 degrees, radius 100 and 40 in
  // turn. Step 10 repeats step 0 to close the outline, giving 12 points and so 12 - 2 = 10 fan
  // triangles.
  std::vector<Vec2> points{{0, 0}};
  for (int i = 0; i <= 10; ++i) {
    const float angle = static_cast<float>(i) * math::Pi / 5;
    const float radius = i % 2 ? 40.0f : 100.0f;
    points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
  }
  return points;
}();

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, PainterRoutes,
    ::testing::Values(
        RouteCase{"RectUnderEvenScale",
                  Even,
                  [](UiPainter& p) {
                    p.FillRoundedRect({{0, 0}, {50, 20}}, 5, Red);
                  },
                  {.roundedRects = 1}},
        RouteCase{"SquareCornersUnderUnevenScale",
                  Uneven,
                  [](UiPainter& p) {
                    // With no radius there is nothing to distort: the result is still an upright
                    // rectangle, 100 by 20.
                    p.FillRoundedRect({{0, 0}, {50, 20}}, 0, Red);
                  },
                  {.roundedRects = 1}},
        RouteCase{"RoundCornersUnderUnevenScale",
                  Uneven,
                  [](UiPainter& p) {
                    // The radius of 5 would become 10 across and 5 up, which one corner radius
                    // cannot describe.
                    p.FillRoundedRect({{0, 0}, {50, 20}}, 5, Red);
                  },
                  {.polygons = 1}},
        RouteCase{"RotatedRect",
                  Turned,
                  [](UiPainter& p) {
                    p.FillRoundedRect({{0, 0}, {50, 20}}, 5, Red);
                  },
                  {.polygons = 1}},
        RouteCase{"CircleUnderRotation",
                  Turned,
                  [](UiPainter& p) {
                    // Turning a circle only moves its centre, so it need not fall back to a
                    // polygon.
                    p.FillCircle({10, 10}, 30, Red);
                  },
                  {.circles = 1}},
        RouteCase{"CircleUnderUnevenScale",
                  Uneven,
                  [](UiPainter& p) {
                    // The radius of 30 becomes 60 across and 30 up, an ellipse.
                    p.FillCircle({10, 10}, 30, Red);
                  },
                  {.polygons = 1}},
        RouteCase{"WholeRing",
                  Even,
                  [](UiPainter& p) {
                    // A sweep of 360 degrees either way closes the ring, so the start angle no
                    // longer matters.
                    p.Ring({10, 10}, 30, 5, Red, 90, -360);
                  },
                  {.rings = 1}},
        RouteCase{"PartialRing",
                  Even,
                  [](UiPainter& p) {
                    p.Ring({10, 10}, 30, 5, Red, 90, -120);
                  },
                  {.polygons = -1}},
        RouteCase{"ConvexPolygon", Turned, [](UiPainter& p) { p.FillPolygon(Square, Red); }, {.polygons = 1}},
        RouteCase{"StarAsTriangles",
                  Even,
                  [](UiPainter& p) { p.FillPolygon(Star, Red); },
                  {.polygons = static_cast<int>(Star.size()) - 2}},
        RouteCase{"TransparentDrawsNothing",
                  Even,
                  [](UiPainter& p) {
                    // Zero alpha must be dropped by the painter itself: the expected counts are
                    // all zero.
                    p.FillRoundedRect({{0, 0}, {50, 20}}, 5, {1, 0, 0, 0});
                  },
                  {}},
        RouteCase{"Text",
                  Even,
                  [](UiPainter& p) {
                    p.DrawText("Hi", {{0, 0}, {200, 80}}, {.color = White});
                  },
                  {.texts = 1}},
        RouteCase{"OutlinedText",
                  Even,
                  [](UiPainter& p) {
                    // The outline costs eight text draws on top of the single one in the plain
                    // case.
                    p.DrawText("Hi", {{0, 0}, {200, 80}}, {.color = White, .outlineWidth = 3});
                  },
                  {.texts = 9}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

// What reaches the pixels.

class PainterPixels : public OffscreenScene {
 protected:
  // Paints one whole frame on a painter screen of the given size and returns its pixels.
  template <typename F>
  render::Image Paint(Vec2 screen, F&& paint) {
    RendererPainter painter(*renderer);
    renderer->BeginFrame({});
    painter.BeginFrame(screen);
    paint(painter);
    painter.EndFrame();
    renderer->EndFrame();
    // Read before presenting, since the back buffer's contents are undefined after a swap.
    auto image = renderer->ReadPixels();
    EXPECT_TRUE(image.IsOk());
    window->Present();
    // A failed read has already been recorded above; the empty image lets the caller carry on.
    return image.IsOk() ? std::move(image).Value() : render::Image{};
  }

  /// Centre of the pixels brighter than half in red, as a logical point.
  static Vec2 InkCentre(const render::Image& image) {
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.At(x, y).r <= 0.5f) continue;
        // Half a pixel is added so that the mean is taken over pixel centres, not corners.
        sumX += x + 0.5;
        sumY += y + 0.5;
        ++count;
      }
    }
    // Without ink there is no mean; this point lies off the screen, so position checks against it
    // fail.
    if (count == 0) return {-1, -1};
    // One scale serves both axes, as the image shares the logical screen's shape. Image rows run
    // downwards, hence the flip: at width 540 the scale is 2, and a lone pixel (269, 99) gives
    // (539, 2141).
    const float scale = Logical.x / static_cast<float>(image.width);
    return {static_cast<float>(sumX / count) * scale, Logical.y - static_cast<float>(sumY / count) * scale};
  }
};

TEST_F(PainterPixels, RotatedSquareCoversItsTurnedCorners) {
  const render::Image image = Paint(Logical, [](UiPainter& p) {
    p.SetTransform(Rotation(45, Middle));
    p.FillRoundedRect({Middle - Vec2(200), Middle + Vec2(200)}, 0, Red);
  });
  EXPECT_TRUE(LogicalPixelNear(image, Middle, Red));
  // The half side is 200, so a turned corner reaches about 283 along the axis and covers 260. The
  // point (180, 180) is about 255 out on the diagonal, where the turned edge is only 200 away.
  EXPECT_TRUE(LogicalPixelNear(image, Middle + Vec2(260, 0), Red)) << "a corner turned onto the x axis";
  EXPECT_TRUE(LogicalPixelNear(image, Middle + Vec2(180, 180), Black)) << "the unturned corner";
}

TEST_F(PainterPixels, PartialRingCoversOnlyItsSweep) {
  struct Case {
    float start, sweep, inside, outside;
  };
  // Each inside angle is the middle of its sweep and each outside angle is opposite. From 90, a
  // sweep of -180 ends at -90, so its middle is 0.
  for (const Case& c : {Case{0, 90, 45, 225}, Case{0, -90, -45, 45}, Case{90, -180, 0, 180}}) {
    const render::Image image =
        Paint(Logical, [&](UiPainter& p) { p.Ring(Middle, 300, 80, Red, c.start, c.sweep); });
    auto at = [](float degrees) {
      // Radius 300 less half the width of 80 gives 260, the middle of the band.
      return Middle + Vec2(std::cos(degrees * math::DegToRad), std::sin(degrees * math::DegToRad)) * 260.0f;
    };
    EXPECT_TRUE(LogicalPixelNear(image, at(c.inside), Red)) << "start " << c.start << " sweep " << c.sweep;
    EXPECT_TRUE(LogicalPixelNear(image, at(c.outside), Black)) << "start " << c.start << " sweep " << c.sweep;
    EXPECT_TRUE(LogicalPixelNear(image, Middle, Black)) << "the hole";
  }
}

TEST_F(PainterPixels, ScreenOfAnotherSizeIsSpreadOverTheLogicalScreen) {
  // A painter screen half the logical size: its (50, 50)–(100, 100) is logical (100, 100)–(200, 200).
  const render::Image image = Paint(Logical * 0.5f, [](UiPainter& p) {
    p.FillRoundedRect({{50, 50}, {100, 100}}, 0, Red);
  });
  EXPECT_TRUE(LogicalPixelNear(image, {150, 150}, Red));
  EXPECT_TRUE(LogicalPixelNear(image, {90, 150}, Black));
  EXPECT_TRUE(LogicalPixelNear(image, {210, 150}, Black));
}

TEST_F(PainterPixels, TextSitsWhereItsAlignmentPutsIt) {
  const Rect2 box{{140, 800}, {940, 1600}};
  constexpr float Size = 120;
  const Vec2 measured = renderer->MeasureText("HH", Size, render::FontWeight::Regular);
  struct Case {
    TextAlignment alignment;
    // The share of the box, from its bottom-left corner, at which the same share of the text is
    // pinned. Top is therefore y = 1.
    Vec2 fraction;
  };
  for (const Case& c : {Case{TextAlignment::TopLeft, {0, 1}}, Case{TextAlignment::Center, {0.5f, 0.5f}},
                        Case{TextAlignment::BottomRight, {1, 0}}, Case{TextAlignment::Right, {1, 0.5f}}}) {
    const render::Image image = Paint(Logical, [&](UiPainter& p) {
      p.DrawText("HH", box, {.pixelSize = Size, .alignment = c.alignment, .color = Red});
    });
    const Vec2 anchor = box.min + box.Size() * c.fraction;
    // For BottomRight the anchor is (940, 800), so text measuring w by h is centred at (940 - w/2,
    // 800 + h/2).
    const Vec2 expected = anchor - measured * c.fraction + measured * 0.5f;
    const Vec2 ink = InkCentre(image);
    // Ink need not be centred in the measured box, so a quarter of the text size, 30 units, is
    // allowed.
    EXPECT_NEAR(ink.x, expected.x, Size * 0.25f) << "alignment " << static_cast<int>(c.alignment);
    EXPECT_NEAR(ink.y, expected.y, Size * 0.25f) << "alignment " << static_cast<int>(c.alignment);
  }
}

TEST_F(PainterPixels, OutlineSurroundsTheGlyphs) {
  auto countOutline = [](const render::Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const Color c = image.At(x, y);
        // Counts nearly pure green only; white glyphs fail on red, and blended edges mostly drop
        // out.
        count += c.g > 0.8f && c.r < 0.2f && c.b < 0.2f;
      }
    }
    return count;
  };
  const Rect2 box{{140, 1000}, {940, 1400}};
  const render::Image plain =
      Paint(Logical, [&](UiPainter& p) { p.DrawText("Arc", box, {.pixelSize = 160, .color = White}); });
  const render::Image outlined = Paint(Logical, [&](UiPainter& p) {
    p.DrawText("Arc", box,
               {.pixelSize = 160, .color = White, .outlineWidth = 6, .outlineColor = {0, 1, 0, 1}});
  });
  EXPECT_EQ(countOutline(plain), 0);
  EXPECT_GT(countOutline(outlined), 500);
  // The text stays on top of its outline.
  int whiteInPlain = 0, whiteInOutlined = 0;
  // Four bytes a pixel. One index serves both images because both frames come from the same
  // window.
  for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
    whiteInPlain += plain.rgba[i] > 230 && plain.rgba[i + 1] > 230;
    whiteInOutlined += outlined.rgba[i] > 230 && outlined.rgba[i + 1] > 230 && outlined.rgba[i + 2] > 230;
  }
  // Outline copies painted over the text would eat into its white. Half the plain count leaves
  // room for edge pixels that now blend with green.
  EXPECT_GT(whiteInOutlined, whiteInPlain / 2);
}

}  // namespace
}  // namespace sa::app::test
