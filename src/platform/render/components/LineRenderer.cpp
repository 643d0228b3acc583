/*
 * Packs a line's points and look into one draw description, first moving the points to world space
 * when they are given in the object's space.
 */
#include "platform/render/components/LineRenderer.h"

#include "platform/scene/Transform.h"

namespace sa::render {

LineDef LineRenderer::Describe() {
  std::span<const Vec3> drawn(points);
  if (!useWorldSpace) {
    worldPoints.resize(points.size());
    const Mat4 toWorld = GetTransform().LocalToWorld();
    // The fourth component of 1 makes the matrix's translation apply, as positions need.
    for (std::size_t i = 0; i < points.size(); ++i) worldPoints[i] = Vec3(toWorld * Vec4(points[i], 1));
    drawn = worldPoints;
  }
  LineDef line;
  line.points = drawn;
  line.widthStart = startWidth;
  line.widthEnd = endWidth;
  line.colorStart = startColor;
  line.colorEnd = endColor;
  line.pattern = dashed ? LinePattern::Dashed : LinePattern::Solid;
  line.textureScale = textureScale;
  line.textureOffset = textureOffset;
  line.overlay = overlay;
  return line;
}

}  // namespace sa::render
