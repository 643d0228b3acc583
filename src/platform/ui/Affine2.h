#pragma once
#include "platform/base/Math.h"
#include "platform/ui/Rect2.h"

namespace sa {

/// A 2D affine map p ↦ axisX·p.x + axisY·p.y + origin: how an interface element's local units
/// land on the canvas or the screen (translation, rotation, scale and shear).
struct Affine2 {
  Vec2 axisX{1, 0};   ///< image of the local unit x vector
  Vec2 axisY{0, 1};   ///< image of the local unit y vector
  Vec2 origin{0, 0};  ///< image of the local origin

  /// The map that changes nothing.
  static Affine2 Identity() { return {}; }
  /// Moves points by `offset`.
  static Affine2 Translation(Vec2 offset) { return {{1, 0}, {0, 1}, offset}; }
  /// Scales about the origin by `scale` per axis.
  static Affine2 Scaling(Vec2 scale) { return {{scale.x, 0}, {0, scale.y}, {0, 0}}; }

  /// Maps a point.
  Vec2 Apply(Vec2 point) const { return axisX * point.x + axisY * point.y + origin; }
  /// Maps a direction (no translation).
  Vec2 ApplyVector(Vec2 vector) const { return axisX * vector.x + axisY * vector.y; }
  /// Area factor of the map; 0 when it flattens everything onto a line or a point.
  float Determinant() const { return axisX.x * axisY.y - axisY.x * axisX.y; }
  /// Writes the inverse map to `inverse`; false (and `inverse` untouched) when the map is singular.
  bool Invert(Affine2& inverse) const;
  /// Bounding box of the mapped rectangle.
  Rect2 MapBounds(const Rect2& rect) const;

  /// The map that applies `inner` first, then `outer`.
  friend Affine2 operator*(const Affine2& outer, const Affine2& inner) {
    return {outer.ApplyVector(inner.axisX), outer.ApplyVector(inner.axisY), outer.Apply(inner.origin)};
  }
};

}  // namespace sa
