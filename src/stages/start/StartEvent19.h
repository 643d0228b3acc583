#pragma once
#include "core/StartEvent.h"

/// Stage start script for a layout played from the car or on foot (`Stage::isCarStage`).
/// On a car stage the agent boards the car, faces along it and is seated at (-7.6, 1.5, 10); on foot it
/// stands there keeping its heading. At the start the car drives to x 0.8 at 8, or the agent runs to
/// (1.45, 1.6, 9).
class StartEvent19 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent19";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent19>& fields) { DescribeStartFields(fields); }
  /// Poses the agent, in the car or on foot; repeatable.
  void OnSettingStage() override;
  /// Drives the car in, or walks the agent to its first vantage point.
  void OnEvent() override;
};
