#pragma once
#include "core/KillEvent.h"

/// Kill script: two phases on foot, with window jumps between the second and third groups.
class KillEvent10 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent10";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent10>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead, phase 1 when every target of `onTarget1` is.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, `onTarget1`, then `onTarget2`.
  std::span<const char* const> PhaseGroups() const override { return ThreeGroups; }

 private:
  /// Phase 0's arrival: turn to the second group and run up to it.
  void EndEvent1();
  /// After the first window jump: run to the corner.
  void EndEvent2();
  /// At the corner: turn left and run to the second window.
  void Event2Next1();
  /// At the second window: jump through it.
  void Envent2Next2();
  /// After the second window jump: run to the third vantage point and arm the third group.
  void Envent2Next3();
};
