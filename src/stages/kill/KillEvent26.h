#pragma once
#include "core/KillEvent.h"

#include "targets/DrivePeople.h"

/// Kill script: after two counted deaths the civilian car `car1`, when set, drives off; the second group is
/// armed 1.5 s later.
class KillEvent26 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent26";
  sa::Ref<DrivePeople> car1;  ///< a civilian car that drives off at the trigger; may be empty

  /// Designer fields: the groups of the base and `car1`.
  static void DescribeFields(sa::FieldList<KillEvent26>& fields) {
    DescribeKillFields(fields);
    fields.Add("car1", &KillEvent26::car1);
  }
  /// Phase 0 ends on the 2nd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
