#pragma once
#include "stages/start/RoadStartEvent.h"

#include "targets/CarMoveController.h"

/// Stage start script played from the player's vehicle. The agent rides turned 15 degrees in the car at
/// (-4.31, 1.5, 15.5); the Default camera eases to 70.
class StartEvent22 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent22";
  sa::Ref<CarMoveController> bus;  ///< a vehicle of the stage that sets off at the start

  /// Declares the start fields and the road and `bus`.
  static void DescribeFields(sa::FieldList<StartEvent22>& fields) {
    DescribeRoadFields(fields);
    fields.Add("bus", &StartEvent22::bus);
  }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Sends `bus` off and scrolls the road for ever.
  void OnEvent() override;
};
