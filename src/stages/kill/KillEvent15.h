#pragma once
#include "core/KillEvent.h"

/// Kill script: a delayed first phase with two window jumps, then a run to the third group.
class KillEvent15 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent15";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent15>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead, phase 1 when every target of `onTarget1` is.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, `onTarget1`, then `onTarget2`.
  std::span<const char* const> PhaseGroups() const override { return ThreeGroups; }

 private:
  /// Phase 0's first arrival: jump through the first window.
  void EndEvent1();
  /// After the first window jump: run, jump the second window, run up to the second group.
  void WindowJumpEvent();
};
