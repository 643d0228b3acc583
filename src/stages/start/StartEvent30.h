#pragma once
#include "stages/start/RoadStartEvent.h"

/// Stage start script played from the player's vehicle. The agent rides facing +x in the bus from
/// (1.09, 1.5, 10.77); the Default camera eases to 70.
class StartEvent30 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent30";

  /// Declares the start fields and the road.
  static void DescribeFields(sa::FieldList<StartEvent30>& fields) { DescribeRoadFields(fields); }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Scrolls the road for ever.
  void OnEvent() override;
  /// Stops the road where it is, without putting it back.
  void RodeStop();
};
