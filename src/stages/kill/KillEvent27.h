#pragma once
#include "core/KillEvent.h"

#include "targets/DrivePeople.h"

/// Kill script: after two counted deaths the civilian cars `car` and `car2` drive off; the second group is
/// armed 1.5 s later.
class KillEvent27 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent27";
  sa::Ref<DrivePeople> car;   ///< a civilian car that drives off at the trigger
  sa::Ref<DrivePeople> car2;  ///< another

  /// Designer fields: the groups of the base, `car` and `car2`.
  static void DescribeFields(sa::FieldList<KillEvent27>& fields) {
    DescribeKillFields(fields);
    fields.Add("car", &KillEvent27::car).Add("car2", &KillEvent27::car2);
  }
  /// Phase 0 ends on the 2nd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
