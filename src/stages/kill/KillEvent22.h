#pragma once
#include "core/KillEvent.h"

#include "targets/DrivePeople.h"

/// Kill script: after three counted deaths, a second later, the civilian car `car1` sets off and the second
/// group is armed.
class KillEvent22 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent22";
  sa::Ref<DrivePeople> car1;  ///< a civilian car that sets off with the second group

  /// Designer fields: the groups of the base and `car1`.
  static void DescribeFields(sa::FieldList<KillEvent22>& fields) {
    DescribeKillFields(fields);
    fields.Add("car1", &KillEvent22::car1);
  }
  /// Phase 0 ends on the 3rd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
