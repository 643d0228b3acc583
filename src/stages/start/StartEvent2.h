#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at the designer's `startPosition` (a world position)
/// facing +z, or at `FallbackPosition` when that is left at zero.
class StartEvent2 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent2";
  /// Where the agent stands when `startPosition` is the zero vector, world units.
  static constexpr sa::Vec3 FallbackPosition{0.2f, 1.6f, -4.4f};

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent2>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
