#include "platform/ui/Affine2.h"

#include <cmath>

#include <glm/common.hpp>

namespace sa {

bool Affine2::Invert(Affine2& inverse) const {
  const float det = Determinant();
  // A scale-0 element (a hidden round marker, a button popping in) has no inverse; callers treat
  // it as covering no point at all.
  if (std::abs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  Affine2 result;
  result.axisX = Vec2(axisY.y, -axisX.y) * inv;
  result.axisY = Vec2(-axisY.x, axisX.x) * inv;
  result.origin = -(result.axisX * origin.x + result.axisY * origin.y);
  inverse = result;
  return true;
}

Rect2 Affine2::MapBounds(const Rect2& rect) const {
  const Vec2 corners[4] = {Apply(rect.min), Apply({rect.max.x, rect.min.y}), Apply(rect.max),
                           Apply({rect.min.x, rect.max.y})};
  Rect2 bounds{corners[0], corners[0]};
  for (const Vec2& corner : corners) {
    bounds.min = glm::min(bounds.min, corner);
    bounds.max = glm::max(bounds.max, corner);
  }
  return bounds;
}

}  // namespace sa
