#pragma once
#include "core/EndEvent.h"

/// Stage end script. The camera lets go and the agent runs to (0, 1.6, -2); the stage completes
/// 0.7 s in.
class EndEvent4 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent4";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent4>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
