#pragma once
#include "core/StartEvent.h"

/// Stage start script for a layout played from the car or on foot (`Stage::isCarStage`).
/// The agent faces -15 degrees in world space and is seated in the car at (-7.6, 1.5, 10) on a car stage, or
/// stands there on foot. At the start the car drives to x 0.8 at 8, or the agent runs to (0.5, 1.6, 10).
class StartEvent18 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent18";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent18>& fields) { DescribeStartFields(fields); }
  /// Poses the agent, in the car or on foot; repeatable.
  void OnSettingStage() override;
  /// Drives the car in, or walks the agent to its first vantage point.
  void OnEvent() override;
};
