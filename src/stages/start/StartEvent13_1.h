#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at (-1, 1.6, 6.07) facing +z.
class StartEvent13_1 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent13_1";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent13_1>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
