/*
 * Turns interface shapes in local units into renderer calls in logical pixels. BeginFrame sets the
 * screen-to-logical scale, SetTransform combines it with the element's transform and classifies
 * the result, and the paint methods use that classification to choose between a renderer primitive
 * and an outline of their own. Outlines are built in the shared scratch buffer, already mapped,
 * and handed to DrawFan, so each method clears the buffer before filling it. Painting is only
 * valid between BeginFrame and EndFrame.
 */
#include "platform/ui/RendererPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/base/Assert.h"
#include "platform/render/Renderer.h"

namespace sa {
namespace {

// Affine maps from layout arithmetic carry rounding noise; below this they count as exact.
constexpr float Tolerance = 1e-4f;

// The tolerance is absolute for values up to 1 and relative above: 0 and 0.00005 match, and so do
// 1000 and 1000.05, where the margin is about 0.1.
bool Near(float a, float b) {
  return std::abs(a - b) <= Tolerance * std::max({1.0f, std::abs(a), std::abs(b)});
}

// Where a text's box sits in its rectangle, as a fraction of the rectangle (and of the box).
Vec2 AlignmentFraction(TextAlignment alignment) {
  // The y axis points up, so the top alignments have a y fraction of 1 and the bottom ones 0.
  switch (alignment) {
    case TextAlignment::TopLeft:
      return {0, 1};
    case TextAlignment::Top:
      return {0.5f, 1};
    case TextAlignment::TopRight:
      return {1, 1};
    case TextAlignment::Left:
      return {0, 0.5f};
    case TextAlignment::Center:
      return {0.5f, 0.5f};
    case TextAlignment::Right:
      return {1, 0.5f};
    case TextAlignment::BottomLeft:
      return {0, 0};
    case TextAlignment::Bottom:
      return {0.5f, 0};
    case TextAlignment::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0.5f};
}

}  // namespace

RendererPainter::RendererPainter(render::Renderer& renderer) : renderer(renderer) {
  scratch.reserve(512);
  // DrawFan assigns the three corners by index, so the elements must exist and not merely be
  // reserved.
  triangle.resize(3);
}

int RendererPainter::SegmentsPerTurn(float logicalRadius) {
  // Enough corners that the chords stray under half a logical pixel from the true curve.
  constexpr float MaxError = 0.5f;
  // Tiny radii leave early because the division below would fail at zero and push the argument of
  // acos under -1 for radii below 0.25.
  if (logicalRadius <= MaxError * 2) return 12;
  const float step = std::acos(1 - MaxError / logicalRadius);
  // The step is half the angle of a chord whose middle lies MaxError inside the curve, so a turn
  // takes 2π / (2 × step) chords. Radius 100 gives acos(0.995) ≈ 0.1, hence 31.4, rounded up to
  // 32.
  return std::clamp(static_cast<int>(std::ceil(math::Pi / step)), 12, 160);
}

void RendererPainter::BeginFrame(Vec2 screenSize) {
  SA_ASSERT(renderer.InFrame(), "ui: the renderer painter paints inside a renderer frame");
  SA_ASSERT(screenSize.x > 0 && screenSize.y > 0, "ui: the screen size must be positive");
  // A screen 540 pixels wide on the 1080-wide logical screen gives an x factor of 2. The axes are
  // scaled separately, so a screen of other proportions makes even an identity transform uneven.
  screenToLogical = Affine2::Scaling({render::ScreenMapping::LogicalWidth / screenSize.x,
                                      render::ScreenMapping::LogicalHeight / screenSize.y});
  inFrame = true;
  // This must follow the new scale: it rebuilds the combined transform and its flags, which would
  // otherwise still describe the previous frame.
  SetTransform(Affine2::Identity());
}

void RendererPainter::EndFrame() {
  SA_ASSERT(inFrame, "ui: EndFrame without BeginFrame");
  inFrame = false;
}

void RendererPainter::SetTransform(const Affine2& localToScreen) {
  // The right-hand transform applies first, taking local units to the screen and then to logical
  // pixels.
  toLogical = screenToLogical * localToScreen;
  const Vec2 x = toLogical.axisX;
  const Vec2 y = toLogical.axisY;
  const float lengthX = glm::length(x);
  const float lengthY = glm::length(y);
  // Only the off-axis parts are tested, so mirrored axes pass while a quarter turn does not.
  axisAligned = Near(x.y, 0) && Near(y.x, 0);
  // Rotation is allowed here, since a turned circle is still a circle. That is why rectangles need
  // the axis test as well.
  evenScale =
      Near(lengthX, lengthY) && std::abs(glm::dot(x, y)) <= Tolerance * std::max(1.0f, lengthX * lengthY);
  // The determinant is negative under a mirror, hence the absolute value. Scales of 2 and 8
  // average to 4.
  averageScale = std::sqrt(std::abs(toLogical.Determinant()));
}

// The outline is convex when its corners all turn the same way, judged by the sign of the cross
// product of neighbouring edges. A pie slice of 270 degrees turns the other way at its centre, so
// it is split into triangles around that first point.
void RendererPainter::DrawFan(const Color& color) {
  const std::size_t count = scratch.size();
  if (count < 3) return;
  // A convex outline goes to the renderer whole; anything else (a star around its centre) as
  // the fan's own triangles, since the renderer only promises convex polygons.
  float sign = 0;
  bool convex = true;
  for (std::size_t i = 0; i < count && convex; ++i) {
    const Vec2 a = scratch[i];
    const Vec2 b = scratch[(i + 1) % count];
    const Vec2 c = scratch[(i + 2) % count];
    const Vec2 first = b - a;
    const Vec2 second = c - b;
    const float cross = first.x * second.y - first.y * second.x;
    // Straight runs and repeated points (a closed outline's last point) have no turn to judge.
    if (std::abs(cross) <= 1e-4f * glm::length(first) * glm::length(second) + 1e-9f) continue;
    if (sign == 0) sign = cross;
    convex = (cross > 0) == (sign > 0);
  }
  if (convex) {
    // The sign stays zero when no corner turns at all; such an outline lies on a line and has no
    // area to draw.
    if (sign != 0) renderer.DrawPolygon(scratch, color);
    return;
  }
  for (std::size_t i = 1; i + 1 < count; ++i) {
    triangle[0] = scratch[0];
    triangle[1] = scratch[i];
    triangle[2] = scratch[i + 1];
    renderer.DrawPolygon(triangle, color);
  }
}

// Appends segments + 1 points, both ends included, without clearing the buffer, so that several
// arcs can form one outline. The segment count must be positive because it divides the sweep.
void RendererPainter::AddArc(Vec2 centre, Vec2 radii, float startRadians, float sweepRadians, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float angle = startRadians + sweepRadians * static_cast<float>(i) / static_cast<float>(segments);
    scratch.push_back(toLogical.Apply(centre + Vec2(std::cos(angle) * radii.x, std::sin(angle) * radii.y)));
  }
}

void RendererPainter::FillRoundedRect(const Rect2& rect, float radius, const Color& color) {
  SA_ASSERT(inFrame, "ui: painting outside a frame");
  const float width = std::abs(rect.Width());
  const float height = std::abs(rect.Height());
  if (width <= 0 || height <= 0 || color.a <= 0) return;
  // A radius of 30 on a 100 by 40 rectangle becomes 20, so opposite corners never overlap.
  radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
  // Square corners survive uneven scaling, but round ones would turn elliptical, which the single
  // radius passed to the renderer cannot express.
  if (axisAligned && (radius == 0 || evenScale)) {
    const Vec2 a = toLogical.Apply(rect.min);
    const Vec2 b = toLogical.Apply(rect.max);
    // A mirroring transform swaps the corners, so they are sorted again after mapping to keep the
    // size positive.
    const Vec2 low = glm::min(a, b);
    const Vec2 high = glm::max(a, b);
    renderer.DrawRoundedRect({low.x, low.y, high.x - low.x, high.y - low.y}, radius * averageScale, color);
    return;
  }
  scratch.clear();
  const Vec2 low = glm::min(rect.min, rect.max);
  const Vec2 high = glm::max(rect.min, rect.max);
  if (radius == 0) {
    for (const Vec2 corner : {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}) {
      scratch.push_back(toLogical.Apply(corner));
    }
  } else {
    const int segments = std::max(3, SegmentsPerTurn(radius * averageScale) / 4);
    const Vec2 inset(radius);
    const float quarter = math::Pi / 2;
    // The corners run counter-clockwise from the lower right, each a quarter turn starting where
    // the last one stopped. The straight sides need no points of their own; they appear between
    // the end of one arc and the start of the next.
    AddArc({high.x - radius, low.y + radius}, inset, -quarter, quarter, segments);
    AddArc(high - inset, inset, 0, quarter, segments);
    AddArc({low.x + radius, high.y - radius}, inset, quarter, quarter, segments);
    AddArc(low + inset, inset, 2 * quarter, quarter, segments);
  }
  DrawFan(color);
}

void RendererPainter::FillCircle(Vec2 centre, float radius, const Color& color) {
  SA_ASSERT(inFrame, "ui: painting outside a frame");
  if (radius <= 0 || color.a <= 0) return;
  if (evenScale) {
    renderer.DrawCircle(toLogical.Apply(centre), radius * averageScale, color);
    return;
  }
  scratch.clear();
  // With 12 corners, the arc below covers 330 degrees in 11 steps, and the outline's closing edge
  // supplies the twelfth.
  const int segments = SegmentsPerTurn(radius * averageScale);
  // The outline closes by itself: no corner repeats the first.
  AddArc(centre, Vec2(radius), 0,
         2 * math::Pi * static_cast<float>(segments - 1) / static_cast<float>(segments), segments - 1);
  DrawFan(color);
}

void RendererPainter::Ring(Vec2 centre, float radius, float thickness, const Color& color, float startDegrees,
                           float sweepDegrees) {
  SA_ASSERT(inFrame, "ui: painting outside a frame");
  if (radius <= 0 || thickness <= 0 || sweepDegrees == 0 || color.a <= 0) return;
  // A band thicker than the radius would put the inner edge past the centre; limited this way, it
  // becomes a filled slice.
  thickness = std::min(thickness, radius);
  const bool whole = std::abs(sweepDegrees) >= 360;
  if (whole && evenScale) {
    renderer.DrawRing(toLogical.Apply(centre), radius * averageScale, thickness * averageScale, color);
    return;
  }
  // A band is not convex, so it goes as one quad per step along the arc.
  const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f) * math::DegToRad;
  const float start = startDegrees * math::DegToRad;
  // The arc takes its share of a full turn's corners, rounded up: 100 degrees of a 32-corner
  // circle is 8.9, so 9 quads.
  const int segments =
      std::max(2, static_cast<int>(std::ceil(static_cast<float>(SegmentsPerTurn(radius * averageScale)) *
                                             std::abs(sweep) / (2 * math::Pi))));
  const float inner = radius - thickness;
  for (int i = 0; i < segments; ++i) {
    const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
    // This is the same expression the next step uses for its start, so neighbouring quads share
    // exactly the same edge points.
    const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec2 d0{std::cos(a0), std::sin(a0)};
    const Vec2 d1{std::cos(a1), std::sin(a1)};
    scratch.clear();
    scratch.push_back(toLogical.Apply(centre + d0 * radius));
    scratch.push_back(toLogical.Apply(centre + d1 * radius));
    scratch.push_back(toLogical.Apply(centre + d1 * inner));
    // With no hole, both inner points would fall on the centre, so the piece is left as a
    // triangle.
    if (inner > 0) scratch.push_back(toLogical.Apply(centre + d0 * inner));
    DrawFan(color);
  }
}

void RendererPainter::FillPolygon(std::span<const Vec2> points, const Color& color) {
  SA_ASSERT(inFrame, "ui: painting outside a frame");
  if (points.size() < 3 || color.a <= 0) return;
  scratch.clear();
  for (const Vec2& point : points) scratch.push_back(toLogical.Apply(point));
  DrawFan(color);
}

void RendererPainter::DrawText(std::string_view text, const Rect2& rect, const TextStyle& style) {
  SA_ASSERT(inFrame, "ui: painting outside a frame");
  const float pixelSize = style.pixelSize * averageScale;
  // Below a fraction of a pixel nothing would show, and the renderer wants a positive size.
  if (text.empty() || pixelSize < 0.5f) return;
  const Vec2 fraction = AlignmentFraction(style.alignment);
  const Vec2 low = glm::min(rect.min, rect.max);
  // The same fraction picks the point in the rectangle and the pivot of the text box. TopRight,
  // for example, pins the box's upper right corner to that of the rectangle.
  const Vec2 anchor = toLogical.Apply(low + glm::abs(rect.Size()) * fraction);
  render::TextStyle drawn{.pixelSize = pixelSize,
                          .weight = style.bold ? render::FontWeight::Bold : render::FontWeight::Regular,
                          .color = style.outlineColor,
                          .pivot = fraction};
  const float outline = style.outlineWidth * averageScale;
  if (outline > 0 && style.outlineColor.a > 0) {
    // Eight copies around the text thicken every glyph edge by the outline width.
    constexpr float Diagonal = 0.70710678f;
    const Vec2 offsets[] = {{1, 0},  {Diagonal, Diagonal},   {0, 1},  {-Diagonal, Diagonal},
                            {-1, 0}, {-Diagonal, -Diagonal}, {0, -1}, {Diagonal, -Diagonal}};
    // The copies are drawn before the text itself, so its fill covers their middle and only the
    // rim shows.
    for (const Vec2 offset : offsets) renderer.DrawText(text, anchor + offset * outline, drawn);
  }
  // Tested only after the outline, so a text with a transparent fill can still show its outline.
  if (style.color.a <= 0) return;
  drawn.color = style.color;
  renderer.DrawText(text, anchor, drawn);
}

// The current transform plays no part: the size is measured in the units of the given pixel size,
// so layout can call this before any transform is set.
Vec2 RendererPainter::MeasureText(std::string_view text, float pixelSize, bool bold) {
  if (pixelSize <= 0) return {0, 0};
  return renderer.MeasureText(text, pixelSize, bold ? render::FontWeight::Bold : render::FontWeight::Regular);
}

}  // namespace sa
