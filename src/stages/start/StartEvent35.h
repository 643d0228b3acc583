#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at local (6.4, 1.6, 4.7) facing +z; the Default camera eases to 55
/// degrees.
class StartEvent35 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent35";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent35>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
