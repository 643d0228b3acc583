#pragma once
#include "core/EndEvent.h"

/// Stage end script. The agent runs to (0.7, 1.6, 17.17) and turns round; the stage completes
/// on arrival, so a run that never arrives never completes it.
class EndEvent15 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent15";

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent15>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
