/*
 * Seats the agent facing +x at set-up, then loops `rode` at the start.
 */
#include "stages/start/StartEvent28.h"

#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent28::OnSettingStage() {
  RoadSteps::CarPose({0, 90, 0}, {16.54f, 1.5f, 10.97f});
  StartSteps::Fov(70);
}

void StartEvent28::OnEvent() { RoadSteps::Loop(*this, rode); }
