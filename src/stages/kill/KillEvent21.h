#pragma once
#include "core/KillEvent.h"

/// Kill script: after three counted deaths the second group is armed a second later.
class KillEvent21 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent21";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent21>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends on the 3rd counted death, from any group.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
