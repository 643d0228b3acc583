#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase on foot: a run, a window jump with its cut-scene, a run and a quarter turn before
/// the second group.
class KillEvent6 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent6";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent6>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }

 private:
  /// Phase 0's first arrival: jump through the window with its cut-scene.
  void EndEvent1();
  /// After the jump: run on, turn right and arm the second group.
  void Event1Next1();
};
