#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at (0, 1.6, 3.628) facing +z.
class StartEvent14 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent14";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent14>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
