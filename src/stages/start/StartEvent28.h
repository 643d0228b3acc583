#pragma once
#include "stages/start/RoadStartEvent.h"

/// Stage start script played from the player's vehicle. The agent rides facing +x from (16.54, 1.5, 10.97);
/// the Default camera eases to 70.
class StartEvent28 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent28";

  /// Declares the start fields and the road.
  static void DescribeFields(sa::FieldList<StartEvent28>& fields) { DescribeRoadFields(fields); }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Scrolls the road for ever.
  void OnEvent() override;
};
