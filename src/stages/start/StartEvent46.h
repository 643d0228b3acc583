#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent takes the designer's local `startPosition` and `startRotate`; the Default
/// camera eases to 55 degrees.
class StartEvent46 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent46";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent46>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
