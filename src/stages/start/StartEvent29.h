#pragma once
#include "stages/start/RoadStartEvent.h"

/// Stage start script played from the player's vehicle. The agent rides turned 15 degrees in the car at
/// (21.77, 1.5, 15.77); the Default camera eases to 70.
class StartEvent29 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent29";

  /// Declares the start fields and the road.
  static void DescribeFields(sa::FieldList<StartEvent29>& fields) { DescribeRoadFields(fields); }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Scrolls the road for ever, until the kill script stops it.
  void OnEvent() override;
  /// Stops the road where it is, without putting it back.
  void RodeStop();
};
