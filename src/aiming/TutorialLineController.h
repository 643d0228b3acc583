#pragma once
#include <cstdint>
#include <vector>

#include "platform/content/FieldList.h"
#include "platform/render/components/LineRenderer.h"

/// The tutorial's demonstration stroke: its line grows two preset points per physics step while
/// its texture scrolls along it.
class TutorialLineController : public sa::Component {
 public:
  static constexpr const char* TypeName = "TutorialLineController";

  static constexpr std::int32_t PointsPerStep = 2;  ///< points the line grows by each physics step
  static constexpr float ScrollPerStep = 0.02f;     ///< texture repeats scrolled each physics step

  sa::Ref<sa::render::LineRenderer> line;  ///< its own line renderer, taken at creation
  std::vector<sa::Vec3> positions;         ///< the line's preset points, copied at creation
  std::vector<sa::Vec3> renderPosition;    ///< the part currently shown
  std::int32_t count = 0;                  ///< points to show at the next step

  static void DescribeFields(sa::FieldList<TutorialLineController>&) {}
  /// Takes the line, copies its preset points and hides it.
  void Awake() override;
  /// Shows the next part of the line and scrolls its texture.
  void FixedUpdate() override;
};
