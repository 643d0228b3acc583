#pragma once
#include "core/GameTypes.h"
#include "core/ObjectReset.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/tween/TweenHandle.h"
#include "targets/Mover.h"

/// A civilian car with passengers (the `People` under `peoples`, who must not be shot): it drives
/// in to `point` when a script sets it off, sways to and fro while the stage plays, drives off when
/// a script says, and can be blown up by a truck with everyone inside. It answers where its drive
/// takes it, so a shot can keep clear of the passengers it carries.
class DrivePeople : public ObjectReset, public Mover {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "DrivePeople";

  /// Seconds of the drive in.
  static constexpr float DriveInSeconds = 1.5f;
  /// How far a drive off goes along the right axis, world units, and its speed, units per second.
  static constexpr float GoDistance = 100;
  static constexpr float GoSpeed = 5;

  InType type = InType::Direct;     ///< `Direct` makes `Setting` drive in
  sa::Vec3 point{0, 0, 0};          ///< world point it drives in to
  sa::Vec3 movingPoint{0, 0, 0};    ///< world end of its sway; zero: `xRnage` along its right axis
  float xRnage = 1;                 ///< sway distance along the right axis; 0 counts as 1
  float movingSpeed = 1;            ///< sway speed, units per second
  sa::Ref<sa::GameObject> peoples;  ///< parent of the passengers

  /// Declares the designer fields: rb, type, point, movingPoint, xRnage, movingSpeed, peoples.
  /// Content names `type` "inType": "type" names the component.
  static void DescribeFields(sa::FieldList<DrivePeople>& fields) {
    fields.Add("rb", &DrivePeople::rb)
        .Add("inType", &DrivePeople::type, 4)
        .Add("point", &DrivePeople::point)
        .Add("movingPoint", &DrivePeople::movingPoint)
        .Add("xRnage", &DrivePeople::xRnage)
        .Add("movingSpeed", &DrivePeople::movingSpeed)
        .Add("peoples", &DrivePeople::peoples);
  }

  /// Stops its drive and sway; the pose comes back.
  void OnDisable() override;
  /// A script sets it off: for `Direct`, drives to `point` in 1.5 s, then sways.
  void Setting();
  /// Drives off 100 units along its right axis at 5 units per second, sway stopped.
  void GoForward();
  /// Blown up by a truck: stops where it is and moves itself and every passenger under the
  /// stage's road.
  void BoomCar();
  /// Design-time: keeps the current world position as `point`.
  void GetPoint();

  /// Where its drive in, sway or drive off puts it `seconds` from now.
  sa::Vec3 PositionAfter(float seconds) const override;
  /// True while it drives or sways.
  bool IsMoving() const override;

 private:
  sa::TweenHandle drive;  ///< the drive in, the sway or the drive off, whichever runs
  /// The idle sway: to `movingPoint` and back for ever at `movingSpeed`.
  void Moving();
};
