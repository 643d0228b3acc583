#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/UiPainter.h"

namespace sa::render {
class Renderer;
}

namespace sa {

/// Paints the interface through a renderer's 2D calls, inside a frame the caller has begun on
/// the renderer (`BeginFrame`/`EndFrame` here only mark the interface's part of it). The
/// painter's screen is spread over the renderer's logical screen (1080 × 2340), so an interface
/// on the logical screen maps one to one.
///
/// Shapes under a transform that only moves and scales evenly use the renderer's smooth
/// primitives; rotated, sheared or unevenly scaled ones, and partial rings, become polygons.
/// Texts stay upright: their anchor point follows the transform and their size its average
/// scale. Text outlines are the text drawn in the outline colour at eight offsets underneath.
/// Steady frames allocate nothing (scratch buffers keep their capacity).
class RendererPainter final : public UiPainter {
 public:
  /// Paints through `renderer`, which must outlive the painter.
  explicit RendererPainter(render::Renderer& renderer);

  void BeginFrame(Vec2 screenSize) override;
  void EndFrame() override;
  void SetTransform(const Affine2& localToScreen) override;
  void FillRoundedRect(const Rect2& rect, float radius, const Color& color) override;
  void FillCircle(Vec2 centre, float radius, const Color& color) override;
  void Ring(Vec2 centre, float radius, float thickness, const Color& color, float startDegrees,
            float sweepDegrees) override;
  void FillPolygon(std::span<const Vec2> points, const Color& color) override;
  void DrawText(std::string_view text, const Rect2& rect, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) override;

  /// Polygon corners per full turn of a curve `logicalRadius` logical pixels round (≥ 12).
  static int SegmentsPerTurn(float logicalRadius);

 private:
  /// Draws the points in `scratch` (already logical) as a fan around the first one.
  void DrawFan(const Color& color);
  void AddArc(Vec2 centre, Vec2 radii, float startRadians, float sweepRadians, int segments);

  render::Renderer& renderer;
  Affine2 screenToLogical;
  Affine2 toLogical;        ///< local units → logical pixels
  bool axisAligned = true;  ///< no rotation or shear (flips allowed)
  bool evenScale = true;    ///< circles stay round: perpendicular axes of equal length
  float averageScale = 1;   ///< square root of the area factor
  bool inFrame = false;
  std::vector<Vec2> scratch;
  std::vector<Vec2> triangle;
};

}  // namespace sa
