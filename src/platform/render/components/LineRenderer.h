#pragma once
#include <vector>

#include "platform/content/FieldList.h"
#include "platform/render/DrawItems.h"

namespace sa::render {

/// A camera-facing ribbon through world points (or points in the object's space): the drawn
/// bullet path, guide lines. Its texture offset scrolls the dash pattern.
class LineRenderer : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "LineRenderer";
  std::vector<Vec3> points;   ///< the line's points, in order
  bool useWorldSpace = true;  ///< points are world positions (else in the object's space)
  float startWidth = 0.1f;    ///< world units at the first point
  float endWidth = 0.1f;      ///< world units at the last point
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool dashed = false;      ///< a dashed pattern instead of a solid ribbon
  float textureScale = 2;   ///< pattern repeats per world unit
  float textureOffset = 0;  ///< shift of the pattern, in repeats (scroll it to animate)
  bool overlay = false;     ///< drawn over the world, never hidden by what stands in front

  static void DescribeFields(FieldList<LineRenderer>& fields) {
    fields.Add("points", &LineRenderer::points)
        .Add("useWorldSpace", &LineRenderer::useWorldSpace)
        .Add("startWidth", &LineRenderer::startWidth)
        .Add("endWidth", &LineRenderer::endWidth)
        .Add("startColor", &LineRenderer::startColor)
        .Add("endColor", &LineRenderer::endColor)
        .Add("dashed", &LineRenderer::dashed)
        .Add("textureScale", &LineRenderer::textureScale)
        .Add("textureOffset", &LineRenderer::textureOffset)
        .Add("overlay", &LineRenderer::overlay);
  }

  /// Number of points.
  int PositionCount() const { return static_cast<int>(points.size()); }
  /// Keeps `count` points (new ones at the origin); keeps the buffer so steady use never allocates.
  void SetPositionCount(int count) { points.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
  void SetPosition(int index, const Vec3& point) { points[static_cast<std::size_t>(index)] = point; }
  /// The ribbon to draw this frame; the world points stay valid until the next call.
  LineDef Describe();

 private:
  std::vector<Vec3> worldPoints;
};

}  // namespace sa::render
