/*
 * Selects the bus before posing the agent, loops `rode` at the start and stops it when RodeStop is
 * called.
 */
#include "stages/start/StartEvent30.h"

#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent30::OnSettingStage() {
  RoadSteps::Bus();
  RoadSteps::CarPose({0, 90, 0}, {1.09f, 1.5f, 10.77f});
  StartSteps::Fov(70);
}

void StartEvent30::OnEvent() { RoadSteps::Loop(*this, rode); }

void StartEvent30::RodeStop() { RoadSteps::Stop(rode); }
