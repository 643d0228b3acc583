#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at local (5.78, 1.6, 4.3) turned 135.8 degrees; the Default camera
/// eases to 50 degrees.
class StartEvent34 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent34";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent34>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
