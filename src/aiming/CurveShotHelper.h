#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "aiming/Stroke.h"
#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"

/// The one entry point of aiming: starts and ends the drawn stroke, hands the flight path of the
/// next shot to the agent, and bends the hostile shooters' curves toward it.
class CurveShotHelper : public GenericSingletonClass<CurveShotHelper> {
 public:
  static constexpr const char* TypeName = "CurveShotHelper";

  /// Index of the child object that holds the stroke's line and the drawing camera.
  static constexpr std::size_t DrawAimChild = 2;
  /// Parameter step of the hostile curve: 60 steps from the shooter to the agent.
  static constexpr float CurveStep = 0.016666668f;

  static void DescribeFields(sa::FieldList<CurveShotHelper>&) {}
  void Awake() override;
  void Start() override;

  /// Starts a stroke touching down at `touchDown` (logical pixels; the path recorder's `OnLineRenderer`).
  void OnCurveShot(sa::Vec2 touchDown);
  /// The stroke's finger is at `position` (logical pixels) now; the stroke samples it next.
  void FollowFinger(sa::Vec2 position);
  /// Ends aiming: time scale back to 1 first, then the stroke ends; the flight path is kept.
  /// Harmless when no stroke is running. Returns the stroke just ended (the last one when none
  /// was running; an empty one in a scene without the recorder).
  const Stroke& OffCurveShot();
  /// The flight path of the last stroke, world points at the gun's height (empty before any).
  const std::vector<sa::Vec3>& GetPoints() const;
  /// True when the last stroke bends to the right (+x) of the gun.
  bool isRight() const;
  /// The hostile curve: a new list of 61 quadratic Bezier points from `startPoint`'s world
  /// position toward `endPoint`'s, its middle pushed `randomX` world units along +x.
  std::vector<sa::Vec3> Curve(const sa::GameObject& startPoint, const sa::GameObject& endPoint,
                              std::int32_t randomX) const;
};
