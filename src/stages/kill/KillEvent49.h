#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase on foot: a run to the second vantage point, which arms the second group on arrival.
class KillEvent49 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent49";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent49>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
