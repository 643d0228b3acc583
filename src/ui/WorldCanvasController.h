#pragma once
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Slider.h"

namespace sa {
class UiRect;
}

/// The world-space canvas that holds the targets' attack-warning gauges. Sits on the canvas's
/// object and projects it through the main camera.
///
/// The canvas is a flat plane, so a gauge cannot stand at its target's own depth. The plane is
/// instead kept facing the main camera `PlaneDistance` ahead of it, and every pinned gauge is
/// put where the line of sight to its world point crosses the plane, scaled by the ratio of the
/// two depths: on screen it sits over the point at the size it would have there.
class WorldCanvasController : public GenericSingletonClass<WorldCanvasController> {
 public:
  static constexpr const char* TypeName = "WorldCanvasController";
  /// World units between the main camera and the canvas plane.
  static constexpr float PlaneDistance = 4;

  static void DescribeFields(sa::FieldList<WorldCanvasController>&) {}
  /// Registers the controller and gives its canvas the main camera's projection.
  void Awake() override;
  /// Puts the plane in front of the main camera and every pinned gauge over its point.
  void LateUpdate() override;

  /// A warning gauge from the pool "Warning", placed on the canvas over world point `position`;
  /// its slider, or nullptr when the pool gave nothing.
  sa::Slider* OnGague(const sa::Vec3& position);

  /// Keeps the element `rect` (a child of the canvas) over world point `world` at a world
  /// width of its own size times `worldScale`, from now on, until it leaves the canvas or
  /// is pinned elsewhere.
  void Pin(sa::UiRect& rect, const sa::Vec3& world, float worldScale);

 private:
  struct Pinned {
    sa::Ref<sa::UiRect> rect;
    sa::Vec3 world{0, 0, 0};
    float worldScale = 1;
  };

  void FollowMainCamera();
  /// Places `pin`; false when its point cannot be seen (behind the camera).
  bool Place(const Pinned& pin) const;

  std::vector<Pinned> pins;
};
