#pragma once
#include "platform/content/FieldList.h"
#include "stages/Interaction.h"
#include "targets/CarController.h"

class DrivePeople;

/// A truck loaded with explosives: it drives in like a car, then creeps on along its right axis
/// until it meets another car. Meeting an enemy car (tag "Car") sets off its own explosive prop;
/// meeting a civilian car blows that car up with its passengers.
class BoomTruckController : public CarController {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "BoomTruckController";

  /// Speed of the creep after the truck has driven in, units per second.
  static constexpr float CreepSpeed = 0.5f;
  /// How far ahead (along its right axis) the creep aims, world units.
  static constexpr float CreepDistance = 100;

  sa::Ref<DrivePeople> peoples;      ///< the last civilian car it touched
  sa::Ref<Interaction> interaction;  ///< the truck's own explosive prop

  /// Declares the car's designer fields and interaction.
  static void DescribeFields(sa::FieldList<BoomTruckController>& fields) {
    DescribeCarFields(fields);
    fields.Add("interaction", &BoomTruckController::interaction);
  }

  /// Drives in to `targetPoint` without turning, then creeps on at `CreepSpeed` towards the
  /// point `CreepDistance` ahead of where it started.
  void Direct() override;
  /// A car met: an enemy car sets off the truck's prop, a civilian car is blown up.
  void OnTriggerEnter(sa::Collider& other) override;
};
