#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase where the agent stays put and turns left to the second group.
class KillEvent36 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent36";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent36>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
