#pragma once
#include "core/EndEvent.h"

/// Stage end script. The agent turns to face +x and runs off to (3.32, 1.6, -4.424), as one
/// sequence kept in `sequence`; the stage completes 1 s in.
class EndEvent1 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent1";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent1>&) {}
  /// Starts the exit sequence and the stage's completion.
  void OnEvent() override;
};
