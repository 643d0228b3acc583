#pragma once
#include "core/KillEvent.h"

#include "targets/CarMoveController.h"
#include "targets/DrivePeople.h"

/// Kill script: after two counted deaths the bus `bus` drives off at once; a second later the civilian cars
/// `car1` and `car2` set off and the second group is armed.
class KillEvent24 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent24";
  sa::Ref<DrivePeople> car1;       ///< a civilian car that sets off with the second group
  sa::Ref<DrivePeople> car2;       ///< another
  sa::Ref<CarMoveController> bus;  ///< a vehicle that drives off at the trigger

  /// Designer fields: the groups of the base, `car1`, `car2` and `bus`.
  static void DescribeFields(sa::FieldList<KillEvent24>& fields) {
    DescribeKillFields(fields);
    fields.Add("car1", &KillEvent24::car1).Add("car2", &KillEvent24::car2).Add("bus", &KillEvent24::bus);
  }
  /// Phase 0 ends on the 2nd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
