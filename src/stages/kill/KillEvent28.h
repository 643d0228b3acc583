#pragma once
#include "core/KillEvent.h"

/// Kill script: after three counted deaths the car drives to (21.77, 1.5, 15.77) at 6; a second later the
/// agent turns by -75 and the second group is armed, whether or not the car has arrived.
class KillEvent28 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent28";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent28>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends on the 3rd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
