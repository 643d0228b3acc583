#pragma once
#include "core/KillEvent.h"

/// Kill script: the agent runs to (-2.9, 1.56, 8.8) and turns to face +x, the prop `shot` bursts and is
/// hidden, and the second group is armed.
class KillEvent16 : public KillEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "KillEvent16";
  sa::Ref<sa::GameObject>
      shot;  ///< a prop that bursts when the agent arrives; shown again when the stage is switched off

  /// Designer fields: the groups of the base and `shot`.
  static void DescribeFields(sa::FieldList<KillEvent16>& fields) {
    DescribeKillFields(fields);
    fields.Add("shot", &KillEvent16::shot);
  }
  /// Phase 0 ends when every target of `defaultTarget` is dead.
  void OnEvent() override;
  /// Its phases play `defaultTarget`, then `onTarget1`.
  std::span<const char* const> PhaseGroups() const override { return TwoGroups; }

 protected:
  /// Shows `shot` again and starts again at phase 0.
  void OnDisable() override;
};
