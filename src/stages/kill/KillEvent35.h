#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase on foot: a short pause, a narrower Default camera, a quarter turn and a run.
class KillEvent35 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent35";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent35>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }

 private:
  /// After the pause: narrow the camera, turn right and run up to the second group.
  void EndEvent1();
  /// At the end of the turn: run up to the second group, arm it and face it squarely.
  void Event1Next1();
};
