#pragma once
#include "core/StartEvent.h"

/// The stock start script: poses the agent and eases the Default camera to 55 degrees.
class DefaultStartEvent : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "DefaultStartEvent";
  static void DescribeFields(sa::FieldList<DefaultStartEvent>& fields) { DescribeStartFields(fields); }
  void OnSettingStage() override;
  void OnEvent() override {}
};
