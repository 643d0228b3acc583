#pragma once
#include "stages/start/RoadStartEvent.h"

/// Stage start script played from the player's vehicle. The agent rides turned -30 degrees in the car at
/// (-4.31, 1.5, 15.5); the Default camera eases to 70.
class StartEvent24 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent24";

  /// Declares the start fields and the road.
  static void DescribeFields(sa::FieldList<StartEvent24>& fields) { DescribeRoadFields(fields); }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Scrolls the road once, to -200, where it stays.
  void OnEvent() override;
};
