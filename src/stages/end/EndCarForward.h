#pragma once
#include "core/EndEvent.h"

/// Stage end script of the stages played from a vehicle: the vehicle-ending cut-scene plays, its
/// camera lets go of the agent and rises to local Y 23 in 1 s, and the player's car drives off
/// along world X to 100 at 10 units per second; the stage completes 1.2 s in.
class EndCarForward : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndCarForward";
  /// The car's speed as it leaves, units per second.
  static constexpr float DriveSpeed = 10;
  /// Where it drives to, world X.
  static constexpr float DriveEnd = 100;
  /// The camera's local height at the end of its rise.
  static constexpr float CameraHeight = 23;
  /// Game seconds from the start of the exit to the cleared panel.
  static constexpr float CompleteSeconds = 1.2f;

  /// No designer fields.
  static void DescribeFields(sa::FieldList<EndCarForward>&) {}
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
