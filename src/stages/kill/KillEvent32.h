#pragma once
#include "core/KillEvent.h"

/// Kill script: the agent runs to (9.8, 1.58, 4.7) before the second group is armed.
class KillEvent32 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent32";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent32>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
