#pragma once
#include <vector>

#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Slider.h"

namespace sa {
class GameObject;
class UiRect;
namespace render {
struct CameraView;
}
}  // namespace sa

/// The world-space canvas that holds the targets' attack-warning gauges. Sits on the canvas's
/// object and projects it through the main camera.
///
/// The canvas is a flat plane, so a gauge cannot stand at its target's own depth. The plane is
/// instead kept facing the main camera `PlaneDistance` ahead of it, and every pinned gauge is
/// put where the line of sight to its world point crosses the plane, scaled by the ratio of the
/// two depths: on screen it sits over the point at the size it would have there. The plane is
/// drawn riding on the camera as it is at the picture (the brain moves the camera after
/// `LateUpdate`), so an element stays an upright rectangle facing the screen while the view moves.
///
/// An element pinned with sight points shows only while one of them at least is in the main
/// camera's sight: a ray to it meets nothing opaque (walls, props, people) but the bodies the
/// sight lets pass (its owner's own, the agent's); see-through glass does not hide.
class WorldCanvasController : public GenericSingletonClass<WorldCanvasController> {
 public:
  static constexpr const char* TypeName = "WorldCanvasController";
  /// World units between the main camera and the canvas plane.
  static constexpr float PlaneDistance = 4;
  /// Most points a pinned element's owner may have to be seen by.
  static constexpr int MaxSightPoints = 2;

  /// World points of an element's owner of which one must be in sight for the element to show
  /// (none: always shown), and the objects whose colliders (with their children's) never hide
  /// them.
  struct Sight {
    sa::Vec3 points[MaxSightPoints]{};
    int count = 0;
    sa::Ref<sa::GameObject> passes[MaxSightPoints]{};
  };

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
  /// is pinned elsewhere; hidden (scale 0) while none of `sight`'s points can be seen.
  void Pin(sa::UiRect& rect, const sa::Vec3& world, float worldScale, const Sight& sight);
  /// As above, always shown.
  void Pin(sa::UiRect& rect, const sa::Vec3& world, float worldScale);

  /// True when the main camera sees `point`: the line to it meets nothing opaque but the
  /// colliders of `sight`'s passing objects. False without a main camera.
  bool InSight(const sa::Vec3& point, const Sight& sight);

 private:
  struct Pinned {
    sa::Ref<sa::UiRect> rect;
    sa::Vec3 world{0, 0, 0};
    float worldScale = 1;
    Sight sight;
  };

  void FollowMainCamera();
  /// Places `pin`; false when its point cannot be seen (behind the camera, or its owner hidden).
  bool Place(const Pinned& pin);
  /// `world`, a point of the plane as placed, where it lies with the plane riding on the camera
  /// as it is now.
  sa::Vec3 RideOnCamera(const sa::Vec3& world, const sa::render::CameraView& now) const;

  std::vector<Pinned> pins;
  /// The camera the plane was last placed in front of.
  sa::Vec3 placedFrom{0, 0, 0};
  sa::Quat placedRotation{1, 0, 0, 0};
};
