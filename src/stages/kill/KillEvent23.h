#pragma once
#include "core/KillEvent.h"

/// Kill script: the car drives to x 15.19 at 6 after the first group, then turns by 90 and drives to
/// (21.5, 1.5, 8.94) after the second.
class KillEvent23 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent23";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent23>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead, phase 1 when every target of `onTarget1` is.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, `onTarget1`, then `onTarget2`.
  std::span<const char* const> PhaseGroups() const override { return ThreeGroups; }
};
