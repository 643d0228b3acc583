#pragma once
#include "core/KillEvent.h"

/// Kill script: two phases on foot: a run, then a run and a turn to face the third group.
class KillEvent9 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent9";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent9>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead, phase 1 when every target of `onTarget1` is.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, `onTarget1`, then `onTarget2`.
  std::span<const char* const> PhaseGroups() const override { return ThreeGroups; }

 private:
  /// Phase 1's arrival: turn to the third group, then arm it.
  void EndEvent2();
};
