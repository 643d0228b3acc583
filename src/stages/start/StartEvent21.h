#pragma once
#include "stages/start/RoadStartEvent.h"

/// Stage start script played from the player's vehicle. The agent rides facing +x from (-7.6, 1.5, 10); the
/// Default camera eases to 65.
class StartEvent21 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent21";

  /// Declares the start fields and the road.
  static void DescribeFields(sa::FieldList<StartEvent21>& fields) { DescribeRoadFields(fields); }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Scrolls the road for ever.
  void OnEvent() override;
};
