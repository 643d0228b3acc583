#pragma once
#include "platform/base/Math.h"

namespace sa {

/// An axis-aligned rectangle given by its lower-left and upper-right corners (y up).
struct Rect2 {
  Vec2 min{0, 0};  ///< lower-left corner
  Vec2 max{0, 0};  ///< upper-right corner

  /// The rectangle with lower-left corner `position` and extent `size`.
  static Rect2 FromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }
  /// Width and height; negative when the corners are swapped.
  Vec2 Size() const { return max - min; }
  /// Extent along x.
  float Width() const { return max.x - min.x; }
  /// Extent along y.
  float Height() const { return max.y - min.y; }
  /// The middle point.
  Vec2 Center() const { return (min + max) * 0.5f; }
  /// True when `point` lies inside or on the border.
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  /// The same rectangle moved by `offset`.
  Rect2 Translated(Vec2 offset) const { return {min + offset, max + offset}; }

  friend bool operator==(const Rect2&, const Rect2&) = default;
};

}  // namespace sa
