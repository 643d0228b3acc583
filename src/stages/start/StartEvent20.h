#pragma once
#include "stages/start/RoadStartEvent.h"

/// Stage start script played from the player's vehicle. The agent rides facing +x from (-7.6, 1.5, 10); the
/// last-shot camera is held on it; the Default camera eases to 60.
class StartEvent20 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent20";

  /// Declares the start fields and the road.
  static void DescribeFields(sa::FieldList<StartEvent20>& fields) { DescribeRoadFields(fields); }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Scrolls the road for ever.
  void OnEvent() override;
};
