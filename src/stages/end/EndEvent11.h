#pragma once
#include "core/EndEvent.h"

/// Stage end script. The agent runs 100 units straight ahead over 1.5 s; the stage completes
/// 1 s in, as `EndEventForward` does after the same kind of run.
class EndEvent11 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent11";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent11>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
