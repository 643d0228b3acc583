/*
 * Poses the agent in the car with the LastFire camera on it, then leaves the endless scrolling of
 * `rode` to RoadSteps.
 */
#include "stages/start/StartEvent20.h"

#include "camera/VirtualCameraType.h"
#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent20::OnSettingStage() {
  RoadSteps::CarPose({0, 90, 0}, {-7.6f, 1.5f, 10});
  StageSteps::CameraOnAgent(VirtualCameraType::LastFire);
  StartSteps::Fov(60);
}

void StartEvent20::OnEvent() { RoadSteps::Loop(*this, rode); }
