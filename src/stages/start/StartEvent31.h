#pragma once
#include "stages/start/RoadStartEvent.h"

#include "targets/CarMoveController.h"

/// Stage start script played from the player's vehicle. The agent rides facing +x in the bus from
/// (1.09, 1.5, 10.77); the Default camera eases to 70.
class StartEvent31 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent31";
  sa::Ref<CarMoveController> car;  ///< a vehicle that sets off at the start; may be empty

  /// Declares the start fields and the road and `car`.
  static void DescribeFields(sa::FieldList<StartEvent31>& fields) {
    DescribeRoadFields(fields);
    fields.Add("car", &StartEvent31::car);
  }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Scrolls the road for ever and sends `car` off when it is set.
  void OnEvent() override;
  /// Stops the road where it is, without putting it back.
  void RodeStop();

 protected:
  /// Also stops `car` where it is.
  void OnDisable() override;
};
