/*
 * Poses the agent in the car and loops `rode` until another script halts it through RodeStop.
 */
#include "stages/start/StartEvent29.h"

#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent29::OnSettingStage() {
  RoadSteps::CarPose({0, 15, 0}, {21.77f, 1.5f, 15.77f});
  StartSteps::Fov(70);
}

void StartEvent29::OnEvent() { RoadSteps::Loop(*this, rode); }

void StartEvent29::RodeStop() { RoadSteps::Stop(rode); }
