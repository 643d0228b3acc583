#pragma once
#include "core/KillEvent.h"

/// Kill script: once `count1` deaths are counted (the size of `defaultTarget` when the stage is first
/// switched on), the second group is armed a second later.
class KillEvent20 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent20";
  std::int32_t count1 =
      0;  ///< deaths that end phase 0; taken from `defaultTarget` at the first switch-on, then kept

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent20>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends on the `count1`-th counted death.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }

 protected:
  /// Takes `count1` from the first group the first time the stage is switched on.
  void OnEnable() override;
};
