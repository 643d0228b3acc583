#pragma once
#include <vector>

#include "platform/content/FieldList.h"
#include "platform/render/DrawItems.h"

namespace sa::render {

/// A ribbon left behind a moving object: points older than `time` seconds (game time) fade
/// away. `Clear` drops the trail (a pooled bullet reused elsewhere must not drag its old one).
class TrailRenderer : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "TrailRenderer";
  float time = 0.4f;         ///< seconds a point lives
  float startWidth = 0.12f;  ///< width at the object, world units
  float endWidth = 0;        ///< width at the oldest point
  Color startColor{1, 1, 1, 0.9f};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;  ///< a new point once the object moved this far
  int maxPoints = 96;               ///< capacity, reserved once

  static void DescribeFields(FieldList<TrailRenderer>& fields) {
    fields.Add("time", &TrailRenderer::time)
        .Add("startWidth", &TrailRenderer::startWidth)
        .Add("endWidth", &TrailRenderer::endWidth)
        .Add("startColor", &TrailRenderer::startColor)
        .Add("endColor", &TrailRenderer::endColor)
        .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Add("maxPoints", &TrailRenderer::maxPoints);
  }

  /// Drops every point.
  void Clear();
  /// Points currently in the trail, oldest first.
  int PointCount() const { return static_cast<int>(positions.size()); }
  /// The ribbon to draw this frame (oldest point first; empty below two points).
  LineDef Describe() const;

  void Awake() override;
  void OnEnable() override { Clear(); }
  /// Ages the points by `dt` game seconds and adds the object's position (once per frame, by the
  /// render system, after LateUpdate).
  void Advance(float dt);

 private:
  std::vector<Vec3> positions;
  std::vector<float> ages;
};

}  // namespace sa::render
