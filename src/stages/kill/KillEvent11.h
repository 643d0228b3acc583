#pragma once
#include "core/KillEvent.h"

/// Kill script: two phases on foot; in the second the Default camera lets go of the agent and takes it up
/// again while it runs.
class KillEvent11 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent11";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent11>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead, phase 1 when every target of `onTarget1` is.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, `onTarget1`, then `onTarget2`.
  std::span<const char* const> PhaseGroups() const override { return ThreeGroups; }

 private:
  /// Phase 0's arrival: turn left and run up to the second group.
  void EndEvent1();
  /// Phase 1's first arrival: run round the corner.
  void EndEvent2();
  /// Round the corner: the camera takes the agent up again while it runs to the third group.
  void Envent2Next1();
};
