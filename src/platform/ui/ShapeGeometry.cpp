/*
 * Computes the outlines of partly filled rectangles and discs, and of straight strokes, as points
 * written from index 0 of the caller's buffer. The functions keep no state; each returns how many
 * points it wrote, and entries past that count keep their old contents. Wedges and pies begin with
 * the centre, so they can be drawn as a fan around their first point even when they are not
 * convex. The longest outline is a full pie with 66 points, which fits the buffer; raising
 * CircleSegments means checking MaxPoints too.
 */
#include "platform/ui/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace sa {
namespace {

Vec2 Direction(float degrees) {
  const float radians = degrees * math::DegToRad;
  return {std::cos(radians), std::sin(radians)};
}

// A 90 degree arc gets a quarter of the 64 segments, 16. The minimum of two keeps even a tiny arc
// from collapsing into a single chord.
int ArcSegments(float sweepDegrees) {
  const float share = std::min(std::abs(sweepDegrees), 360.0f) / 360.0f;
  return std::max(2, static_cast<int>(std::ceil(share * ShapeGeometry::CircleSegments)));
}

// Where a ray from the centre of `rect` leaves it.
Vec2 RayExit(const Rect2& rect, Vec2 direction) {
  const Vec2 half = rect.Size() * 0.5f;
  float distance = 1e30f;
  // The ray leaves through whichever side it reaches first, hence the smaller distance. A nearly
  // zero component never reaches its pair of sides and is skipped, which also avoids dividing by
  // zero.
  if (std::abs(direction.x) > 1e-7f) distance = std::min(distance, half.x / std::abs(direction.x));
  if (std::abs(direction.y) > 1e-7f) distance = std::min(distance, half.y / std::abs(direction.y));
  return rect.Center() + direction * distance;
}

}  // namespace

std::size_t ShapeGeometry::RectWedge(const Rect2& rect, float startDegrees, float sweepDegrees, Buffer& out) {
  const float extent = std::min(std::abs(sweepDegrees), 360.0f);
  const float sign = sweepDegrees < 0 ? -1.0f : 1.0f;
  // Offsets along the sweep at which the outline must have a vertex: both ends and every corner
  // the sweep passes, so the fan covers exactly the swept part of the rectangle.
  std::array<float, 6> stops{};
  std::size_t count = 0;
  stops[count++] = 0;
  const Vec2 centre = rect.Center();
  const Vec2 corners[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  for (const Vec2& corner : corners) {
    const Vec2 toCorner = corner - centre;
    const float angle = std::atan2(toCorner.y, toCorner.x) * math::RadToDeg;
    const float along = math::WrapDegrees(sign * (angle - startDegrees));
    // A corner exactly at either end is dropped because the ends are already stops. For a square
    // swept from 90 degrees by -90, the corner at 45 degrees lies 45 along the sweep and is kept.
    if (along <= 0 || along >= extent) continue;
    // Insertion keeps the at most four corner stops in sweep order.
    std::size_t at = count++;
    // Stopping at index 1 leaves the starting stop in front.
    for (; at > 1 && stops[at - 1] > along; --at) stops[at] = stops[at - 1];
    stops[at] = along;
  }
  stops[count++] = extent;

  std::size_t written = 0;
  out[written++] = centre;
  for (std::size_t i = 0; i < count; ++i) {
    out[written++] = RayExit(rect, Direction(startDegrees + sign * stops[i]));
  }
  return written;
}

std::size_t ShapeGeometry::Pie(Vec2 centre, float radius, float startDegrees, float sweepDegrees,
                               Buffer& out) {
  const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
  const int segments = ArcSegments(sweep);
  std::size_t written = 0;
  out[written++] = centre;
  // The loop includes both ends, so a full turn writes 65 arc points, the last on top of the
  // first.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    out[written++] = centre + Direction(startDegrees + sweep * t) * radius;
  }
  return written;
}

std::size_t ShapeGeometry::DiscSegment(Vec2 centre, float radius, Vec2 direction, float offset, Buffer& out) {
  // Past this line the radius is positive, and after the whole-disc case the offset lies strictly
  // between -radius and radius, so the acos below stays in range.
  if (radius <= 0 || offset <= -radius) return 0;
  const float facing = std::atan2(direction.y, direction.x) * math::RadToDeg;
  if (offset >= radius) {
    for (int i = 0; i < CircleSegments; ++i) {
      out[static_cast<std::size_t>(i)] =
          centre + Direction(facing + 360.0f * static_cast<float>(i) / CircleSegments) * radius;
    }
    return CircleSegments;
  }
  // Points at angle θ from `direction` are kept while cos θ ≤ offset / radius.
  const float half = std::acos(offset / radius) * math::RadToDeg;
  // The cut removes an angle of half on each side of the direction. With offset 0, half is 90
  // degrees and the remaining 180 degree arc is the half disc facing away from the direction; the
  // outline's closing edge forms the straight cut.
  const float sweep = 360.0f - 2.0f * half;
  const int segments = ArcSegments(sweep);
  std::size_t written = 0;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    out[written++] = centre + Direction(facing + half + sweep * t) * radius;
  }
  return written;
}

std::size_t ShapeGeometry::Stroke(Vec2 from, Vec2 to, float width, Buffer& out) {
  const Vec2 along = to - from;
  const float length = glm::length(along);
  // The normal is the stroke's direction turned a quarter to the left and scaled to half the
  // width: from (0, 0) to (10, 0) with width 4 it is (0, 2). A stroke of no length gets a zero
  // normal, which avoids the division and collapses the quad to a point.
  const Vec2 normal = length > 0 ? Vec2(-along.y, along.x) * (0.5f * width / length) : Vec2(0, 0);
  out[0] = from + normal;
  out[1] = from - normal;
  out[2] = to - normal;
  out[3] = to + normal;
  return 4;
}

}  // namespace sa
