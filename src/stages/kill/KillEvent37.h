#pragma once
#include "core/KillEvent.h"

/// Kill script: one phase where the agent only turns; no later group is armed.
class KillEvent37 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent37";

  /// Designer fields: the groups of the base.
  static void DescribeFields(sa::FieldList<KillEvent37>& fields) { DescribeKillFields(fields); }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play the first group only.
  std::span<const char* const> PhaseGroups() const override { return OneGroup; }
};
