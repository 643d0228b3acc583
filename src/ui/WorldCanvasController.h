#pragma once
#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Slider.h"

/// The world-space canvas that holds the targets' attack-warning gauges. Sits on the canvas's
/// object and projects it through the main camera.
class WorldCanvasController : public GenericSingletonClass<WorldCanvasController> {
 public:
  static constexpr const char* TypeName = "WorldCanvasController";

  static void DescribeFields(sa::FieldList<WorldCanvasController>&) {}
  /// Registers the controller and gives its canvas the main camera's projection.
  void Awake() override;

  /// A warning gauge from the pool "Warning", placed on the canvas over world point `position`;
  /// its slider, or nullptr when the pool gave nothing.
  sa::Slider* OnGague(const sa::Vec3& position);
};
