#pragma once
#include "core/KillEvent.h"

#include "targets/DrivePeople.h"

/// Kill script: after two counted deaths, 1.5 s later, the civilian car `car1` sets off and the second group
/// is armed.
class KillEvent25 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent25";
  sa::Ref<DrivePeople> car1;  ///< a civilian car that sets off with the second group

  /// Designer fields: the groups of the base and `car1`.
  static void DescribeFields(sa::FieldList<KillEvent25>& fields) {
    DescribeKillFields(fields);
    fields.Add("car1", &KillEvent25::car1);
  }
  /// Phase 0 ends on the 2nd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
