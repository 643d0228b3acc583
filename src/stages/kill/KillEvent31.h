#pragma once
#include "core/KillEvent.h"

#include "targets/CarMoveController.h"

/// Kill script: once `count1` deaths are counted (0: the size of `defaultTarget`, taken when the stage is
/// switched on), the vehicle `car`, when set, drives off and the second group is armed at 0.3 s and again
/// at 1.5 s.
class KillEvent31 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent31";
  std::int32_t count1 = 0;         ///< deaths that end phase 0; 0: the size of `defaultTarget`
  sa::Ref<CarMoveController> car;  ///< a vehicle that drives off at the trigger; may be empty

  /// Designer fields: the groups of the base, `count1` and `car`.
  static void DescribeFields(sa::FieldList<KillEvent31>& fields) {
    DescribeKillFields(fields);
    fields.Add("count1", &KillEvent31::count1).Add("car", &KillEvent31::car);
  }
  /// Phase 0 ends on the `count1`-th counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }

 protected:
  /// Takes `count1` from the first group when it is 0.
  void OnEnable() override;
};
