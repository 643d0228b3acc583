#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase on foot: a run round a corner, then the Default camera narrows to 55 degrees.
class KillEvent14 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent14";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent14>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }

 private:
  /// Phase 0's arrival: face ahead, arm the second group and narrow the camera.
  void EndEvent1();
};
