#pragma once
#include "core/GameTypes.h"
#include "core/ObjectReset.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"

/// A background car or bus that drives forward along its right axis, on its own when enabled
/// (`autoStart`) or when a script sets it off. Its pose comes back when its stage is reset.
class CarMoveController : public ObjectReset {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "CarMoveController";

  /// How far a drive forward goes along the right axis, world units, and its speed, units per second.
  static constexpr float ForwardDistance = 100;
  static constexpr float ForwardSpeed = 10;
  /// Seconds of a drive to a designed `point`.
  static constexpr float PointSeconds = 1.5f;

  bool autoStart = false;        ///< sets off by itself when enabled
  InType type = InType::Direct;  ///< only `Direct` sets off
  sa::Vec3 point{0, 0, 0};       ///< world point a drive forward goes to; zero: 100 units ahead

  /// Declares the designer fields: rb, autoStart, type, point. Content names `type` "inType":
  /// "type" names the component.
  static void DescribeFields(sa::FieldList<CarMoveController>& fields) {
    fields.Add("rb", &CarMoveController::rb)
        .Add("autoStart", &CarMoveController::autoStart)
        .Add("inType", &CarMoveController::type, 4)
        .Add("point", &CarMoveController::point);
  }

  /// Pose recorded; then sets off when `autoStart` and `type` is `Direct`.
  void OnEnable() override;
  /// Stops its drive, then the pose comes back.
  void OnDisable() override;
  /// A script sets it off: drives forward when `type` is `Direct`.
  void Setting();
  /// Drives 100 units ahead at 10 units per second when `point` is zero or `go`, else to
  /// `point` in 1.5 s; linear either way.
  void GoForward(bool go);
  /// Stops what it was doing and drives 100 units ahead at 10 units per second.
  void JustForward();
  /// Design-time: keeps the current world position as `point`.
  void GetPoint();
};
