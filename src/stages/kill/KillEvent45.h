#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase where the agent stands: after a short pause it turns to the second group.
class KillEvent45 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent45";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent45>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
