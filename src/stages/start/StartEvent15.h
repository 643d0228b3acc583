#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at (1.02, 1.6, -5.01) facing +z; the Default camera eases to 55
/// degrees.
class StartEvent15 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent15";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent15>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
