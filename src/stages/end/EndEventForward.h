#pragma once
#include "core/EndEvent.h"

/// Stage end script. The camera lets go and the agent walks 100 units straight ahead at
/// `WalkSpeed`, out of the frame; the last-shot camera is put back to 60 degrees; the stage
/// completes `CompleteSeconds` in.
class EndEventForward : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEventForward";
  /// World units per second of the walk out.
  static constexpr float WalkSpeed = 1.5f;
  /// Game seconds from the start of the walk to the stage's completion.
  static constexpr float CompleteSeconds = 1;

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEventForward>&) {}
  /// Starts the walk out and the stage's completion.
  void OnEvent() override;
};
