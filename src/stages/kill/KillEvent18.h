#pragma once
#include "core/KillEvent.h"

/// Kill script: 0.3 s after the first group falls, the car drives to x 15.19 at 8 on a car stage, or the
/// agent runs to (13.38, 1.6, 10) on foot; then the second group is armed.
class KillEvent18 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent18";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent18>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
