#pragma once
#include <array>
#include <cstddef>

#include "platform/base/Math.h"
#include "platform/ui/Rect2.h"

namespace sa {

/// Outlines of partly filled shapes, written into a caller's fixed buffer (no allocation), each
/// in the form `UiPainter::FillPolygon` takes. Angles are degrees, 0 along +x, counter-clockwise
/// positive.
class ShapeGeometry {
 public:
  /// Largest number of points any function here writes.
  static constexpr std::size_t MaxPoints = 72;
  /// Segments of a whole circle; arcs use a share of them.
  static constexpr int CircleSegments = 64;
  using Buffer = std::array<Vec2, MaxPoints>;

  /// The part of `rect` swept by a ray from its centre turning from `startDegrees` over
  /// `sweepDegrees`: the centre, then the boundary points in sweep order. Returns the count.
  static std::size_t RectWedge(const Rect2& rect, float startDegrees, float sweepDegrees, Buffer& out);
  /// A pie slice of a disc: the centre, then the arc. Returns the count.
  static std::size_t Pie(Vec2 centre, float radius, float startDegrees, float sweepDegrees, Buffer& out);
  /// The convex part of a disc where dot(p − centre, direction) ≤ offset (direction of unit
  /// length). Returns the count: 0 when nothing is left, the whole disc when offset ≥ radius.
  static std::size_t DiscSegment(Vec2 centre, float radius, Vec2 direction, float offset, Buffer& out);
  /// The quad of a straight stroke from `from` to `to`, `width` wide. Returns 4.
  static std::size_t Stroke(Vec2 from, Vec2 to, float width, Buffer& out);
};

}  // namespace sa
