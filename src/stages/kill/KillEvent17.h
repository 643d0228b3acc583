#pragma once
#include "core/KillEvent.h"

/// Kill script: on a car stage the car drives to x 15.19 at 9 before the second group is armed; on foot the
/// agent runs to (16.17, 1.6, 6.9) and turns to face +z.
class KillEvent17 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent17";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent17>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }
};
