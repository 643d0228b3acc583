#pragma once
#include "stages/start/RoadStartEvent.h"

#include "targets/DrivePeople.h"

/// Stage start script played from the player's vehicle. The agent rides turned -90 degrees in the car at
/// (16.54, 1.5, 23.05); the Default camera eases to 70.
class StartEvent25 : public RoadStartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent25";
  sa::Ref<DrivePeople> people;   ///< a civilian driver that sets off at the start; may be empty
  sa::Ref<DrivePeople> people2;  ///< another; may be empty

  /// Declares the start fields and the road, `people` and `people2`.
  static void DescribeFields(sa::FieldList<StartEvent25>& fields) {
    DescribeRoadFields(fields);
    fields.Add("people", &StartEvent25::people).Add("people2", &StartEvent25::people2);
  }
  /// Seats the agent in the vehicle at its start; repeatable.
  void OnSettingStage() override;
  /// Starts the civilian drivers that are set and scrolls the road for ever.
  void OnEvent() override;
};
