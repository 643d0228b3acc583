#pragma once
#include "core/KillEvent.h"

/// Kill script: the same layout played from the car or on foot. After the first group the car drives to
/// x 15.19, or the agent runs to (14, 1.6, 9); after the second both turn by 90 and go on to
/// (21.5, 1.5, 8.94).
class KillEvent19 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent19";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent19>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead, phase 1 when every target of `onTarget1` is.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, `onTarget1`, then `onTarget2`.
  std::span<const char* const> PhaseGroups() const override { return ThreeGroups; }
};
