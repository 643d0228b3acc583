#pragma once
#include "core/KillEvent.h"

#include "stages/start/StartEvent29.h"

/// Kill script: after three counted deaths the car drives to (38.3, 1.5, 10.4) at 10.5 and stops the road on
/// arrival; at 0.3 s the agent turns by 75 and the Default camera widens to 90 (then the last-shot camera is
/// set to 110); the second group is armed at 1.5 s.
class KillEvent29 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent29";
  sa::Ref<StartEvent29> event29;  ///< the stage's start script, whose road this script stops

  /// Designer fields: the groups of the base and `event29`.
  static void DescribeFields(sa::FieldList<KillEvent29>& fields) {
    DescribeKillFields(fields);
    fields.Add("event29", &KillEvent29::event29);
  }
  /// Phase 0 ends on the 3rd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
