#pragma once
#include "core/EndEvent.h"

/// Stage end script. The agent turns a quarter to its left; the stage completes as the turn ends.
class EndEvent3_1 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent3_1";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent3_1>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
