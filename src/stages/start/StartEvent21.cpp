/*
 * Poses the agent in the car at set-up, then loops `rode` at the start.
 */
#include "stages/start/StartEvent21.h"

#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent21::OnSettingStage() {
  RoadSteps::CarPose({0, 90, 0}, {-7.6f, 1.5f, 10});
  StartSteps::Fov(65);
}

void StartEvent21::OnEvent() { RoadSteps::Loop(*this, rode); }
