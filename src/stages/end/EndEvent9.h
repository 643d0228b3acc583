#pragma once
#include "core/EndEvent.h"

/// Stage end script. The agent leaps out of the window with its cut-scene, then runs to
/// (-4.84, 1.6, 7.11); the stage completes 1.4 s in.
class EndEvent9 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent9";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent9>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
