/*
 * Poses the agent in the car, then sends `bus` off and loops the road.
 */
#include "stages/start/StartEvent22.h"

#include "stages/ScriptMessages.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent22::OnSettingStage() {
  RoadSteps::CarPose({0, 15, 0}, {-4.31f, 1.5f, 15.5f});
  StartSteps::Fov(70);
}

void StartEvent22::OnEvent() {
  if (CarMoveController* vehicle = bus.Get()) {
    vehicle->Setting();
  } else {
    ScriptMessages::FieldError(*this, &bus, "the vehicle to send off is not set");
  }
  // Runs even when `bus` is empty, so the error does not hold up the road.
  RoadSteps::Loop(*this, rode);
}
