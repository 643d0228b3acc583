#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at (0, 1.6, 3.4) facing -x, and is put there again
/// when the stage starts.
class StartEvent3_1 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent3_1";

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent3_1>& fields) { DescribeStartFields(fields); }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Poses the agent again, undoing anything that moved it while the title was up.
  void OnEvent() override;
};
