#pragma once
#include "core/EndEvent.h"

/// Stage end script. The player's car drives up to (-2.5, 1.56, 7.7) at 5 units per second; the
/// stage completes 1.5 s in, while it is still coming.
class EndEvent16 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent16";
  /// Where the car stops beside the agent, world units.
  static constexpr sa::Vec3 PickUp{-2.5f, 1.56f, 7.7f};

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndEvent16>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
