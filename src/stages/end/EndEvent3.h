#pragma once
#include "core/EndEvent.h"

/// Stage end script. The shake stops, the camera lets go and the agent runs to (0, 1.6, 1.3);
/// the stage completes 1 s in.
class EndEvent3 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent3";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent3>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
