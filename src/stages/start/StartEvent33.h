#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at local (-3.14, 1.6, 4.3) facing +x; the Default camera eases to 46
/// degrees.
class StartEvent33 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent33";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent33>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played from where the set-up left the agent.
  void OnEvent() override {}
};
