#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase on foot: a run, then a window jump with its cut-scene and a run.
class KillEvent13 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent13";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent13>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }

 private:
  /// Phase 0's first arrival: face ahead, jump through the window and run up to the second group.
  void EndEvent1();
};
