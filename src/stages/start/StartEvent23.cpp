/*
 * Poses the agent in the car at set-up, then runs `rode` once instead of looping it.
 */
#include "stages/start/StartEvent23.h"

#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent23::OnSettingStage() {
  RoadSteps::CarPose({0, -30, 0}, {-4.31f, 1.5f, 15.5f});
  StartSteps::Fov(70);
}

void StartEvent23::OnEvent() { RoadSteps::Once(*this, rode); }
