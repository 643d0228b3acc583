/*
 * Poses the agent in the car, then sets off whichever drivers are filled in, each independently,
 * and loops the road.
 */
#include "stages/start/StartEvent25.h"

#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent25::OnSettingStage() {
  RoadSteps::CarPose({0, -90, 0}, {16.54f, 1.5f, 23.05f});
  StartSteps::Fov(70);
}

void StartEvent25::OnEvent() {
  if (DrivePeople* driver = people.Get()) driver->Setting();
  if (DrivePeople* driver = people2.Get()) driver->Setting();
  RoadSteps::Loop(*this, rode);
}
