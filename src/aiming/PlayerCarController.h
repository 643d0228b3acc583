#pragma once
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The player's vehicle: seating, body and scripted drives.
class PlayerCarController : public GenericSingletonClass<PlayerCarController> {
 public:
  static constexpr const char* TypeName = "PlayerCarController";

  static void DescribeFields(sa::FieldList<PlayerCarController>&) {}
  void Awake() override { SingletonInitialize(); }
  /// True while a scripted drive is under way.
  bool IsMoveRunning() const { return false; }
  /// Stops the scripted drive, if any.
  void StopMove() {}
  /// Takes the agent out of the vehicle.
  void OffCar() {}
  /// Shows the vehicle body of `type`.
  void ChangeCar(CarType type) { (void)type; }
};
