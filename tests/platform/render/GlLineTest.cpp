#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OffscreenGl.h"

namespace sa::render::test {
namespace {

constexpr Color Sky{0.2f, 0.4f, 0.8f};
constexpr Color Ink{1, 1, 1};

using GlLine = OffscreenGl;

// Window pixel of a world point under the test camera in the default window.
std::pair<int, int> PixelOf(const CameraView& camera, Vec3 world) {
  const Vec3 s = WorldToScreen(camera, world);
  // Depth is dropped here, so a hidden point gives the same pixel as the surface in front of it.
  const Vec2 p = ScreenMapping(540, 1170).LogicalToWindow({s.x, s.y});
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

TEST_F(GlLine, SolidStrokeCoversItsPathAndNothingBesideIt) {
  renderer->SetLighting(FlatLighting(Sky));
  const CameraView camera = FrontCamera();
  const Vec3 points[] = {{-2, -1, 0}, {0, 0.5f, 0}, {2, -1, 0}};
  const Image image = Render(camera, [&](Renderer& r) {
    r.DrawLine({.points = points, .widthStart = 0.3f, .widthEnd = 0.3f, .colorStart = Ink, .colorEnd = Ink});
  });
  for (int i = 0; i + 1 < 3; ++i) {
    for (float t : {0.2f, 0.5f, 0.8f}) {
      const Vec3 on = points[i] + (points[i + 1] - points[i]) * t;
      const auto [x, y] = PixelOf(camera, on);
      EXPECT_TRUE(PixelNear(image, x, y, Ink)) << "segment " << i << " at " << t;
      // The path slopes by 0.75, so a point 0.6 straight above it is 0.48 from the stroke's axis,
      // well beyond the half width of 0.15.
      const auto [ax, ay] = PixelOf(camera, on + Vec3{0, 0.6f, 0});
      const auto [bx, by] = PixelOf(camera, on - Vec3{0, 0.6f, 0});
      EXPECT_TRUE(PixelNear(image, ax, ay, Sky)) << "above segment " << i << " at " << t;
      EXPECT_TRUE(PixelNear(image, bx, by, Sky)) << "below segment " << i << " at " << t;
    }
  }
}

TEST_F(GlLine, WidthTapersFromStartToEnd) {
  renderer->SetLighting(FlatLighting(Sky));
  const CameraView camera = FrontCamera();
  const Vec3 points[] = {{-2, 0, 0}, {2, 0, 0}};
  const Image image = Render(camera, [&](Renderer& r) {
    r.DrawLine({.points = points, .widthStart = 1.0f, .widthEnd = 0.1f, .colorStart = Ink, .colorEnd = Ink});
  });
  // 0.3 units off the axis is inside the wide end (half width 0.5) and outside the narrow one.
  const auto [wx, wy] = PixelOf(camera, {-1.8f, 0.3f, 0});
  const auto [nx, ny] = PixelOf(camera, {1.8f, 0.3f, 0});
  EXPECT_TRUE(PixelNear(image, wx, wy, Ink));
  EXPECT_TRUE(PixelNear(image, nx, ny, Sky));
}

// Ink along the stroke's centre, sampled at every window pixel from left to right.
std::vector<bool> InkAlong(const Image& image, int row, int from, int to) {
  std::vector<bool> ink;
  // The red of the sky is 0.2 and that of the ink 1, so 0.6 is halfway and splits smoothed edge
  // pixels evenly.
  for (int x = from; x <= to; ++x) ink.push_back(image.At(x, row).r > 0.6f);
  return ink;
}

TEST_F(GlLine, DashesAlternateAndScrollWithTheTextureOffset) {
  renderer->SetLighting(FlatLighting(Sky));
  const CameraView camera = FrontCamera();
  const Vec3 points[] = {{-2.5f, 0, 0}, {2.5f, 0, 0}};
  auto render = [&](float offset) {
    return Render(camera, [&](Renderer& r) {
      r.DrawLine({.points = points,
                  .widthStart = 0.3f,
                  .widthEnd = 0.3f,
                  .colorStart = Ink,
                  .colorEnd = Ink,
                  .pattern = LinePattern::Dashed,
                  .textureScale = 1,
                  .textureOffset = offset,
                  .dashFill = 0.5f});
    });
  };
  // Samples start and end 0.1 inside the line, which keeps its ends out of the count.
  const auto [left, row] = PixelOf(camera, {-2.4f, 0, 0});
  const auto [right, unused] = PixelOf(camera, {2.4f, 0, 0});
  (void)unused;
  // Both renders are sampled over the same pixels, so entries with the same index can be compared.
  const std::vector<bool> still = InkAlong(render(0), row, left, right);
  const std::vector<bool> shifted = InkAlong(render(0.5f), row, left, right);
  // 4.8 world units at one repeat per unit: dash edges at every half unit, nine of them.
  int changes = 0;
  // The dash edges fall 0.5, 1, and so on up to 4.5 units from the start, nine in all. The bounds
  // allow for one more or one fewer.
  for (std::size_t i = 1; i < still.size(); ++i) changes += still[i] != still[i - 1];
  EXPECT_GE(changes, 8);
  EXPECT_LE(changes, 10);
  // Half a repeat of offset swaps dashes and gaps, apart from the antialiased edges.
  int swapped = 0;
  for (std::size_t i = 0; i < still.size(); ++i) swapped += still[i] != shifted[i];
  // This works because a fill of 0.5 makes dashes and gaps equally long; with another fill, half a
  // repeat would not swap them completely.
  EXPECT_GT(swapped, static_cast<int>(still.size() * 0.9));
}

TEST_F(GlLine, LineIsHiddenBehindNearerMeshesUnlessItIsAnOverlay) {
  renderer->SetLighting(FlatLighting(Sky));
  constexpr Color Red{0.9f, 0.1f, 0.1f};
  const CameraView camera = FrontCamera();
  const Vec3 points[] = {{-2.5f, 0, 2}, {2.5f, 0, 2}};
  struct Case {
    bool overlay;
    Color inFrontOfTheBox;
  };
  // A second, ordinary line after the overlay must still be hidden: the overlay leaves the
  // depth test on for what follows.
  const Vec3 lower[] = {{-2.5f, -0.3f, 2}, {2.5f, -0.3f, 2}};
  for (const Case c : {Case{false, Red}, Case{true, Ink}}) {
    const Image image = Render(camera, [&](Renderer& r) {
      r.DrawMesh(r.Primitive(PrimitiveShape::Box), Mat4(1.0f), {.color = Red});
      r.DrawLine({.points = points,
                  .widthStart = 0.3f,
                  .widthEnd = 0.3f,
                  .colorStart = Ink,
                  .colorEnd = Ink,
                  .overlay = c.overlay});
      r.DrawLine({.points = lower, .widthStart = 0.2f, .widthEnd = 0.2f, .colorStart = Ink, .colorEnd = Ink});
    });
    const auto [cx, cy] = PixelOf(camera, {0, 0, 2});
    const auto [ox, oy] = PixelOf(camera, {2, 0, 2});
    const auto [lx, ly] = PixelOf(camera, {0, -0.3f, 2});
    EXPECT_TRUE(PixelNear(image, cx, cy, c.inFrontOfTheBox)) << "overlay " << c.overlay;
    EXPECT_TRUE(PixelNear(image, ox, oy, Ink)) << "overlay " << c.overlay;
    EXPECT_TRUE(PixelNear(image, lx, ly, Red)) << "the ordinary line stays behind the box";
  }
}

}  // namespace
}  // namespace sa::render::test
