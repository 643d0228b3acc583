/*
 * Seats the agent in the car or stands it on foot at the shared entry, then hands the start to
 * WalkIn, which tests the same car-stage switch again.
 */
#include "stages/start/StartEvent19.h"

#include "aiming/PlayerCarController.h"
#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"
#include "stages/start/WalkIn.h"

void StartEvent19::OnSettingStage() {
  StartSteps::Fov(70);
  if (StageSteps::CarStage()) {
    RoadSteps::BoardCar();
    // After boarding: the heading is the car's.
    StageSteps::Face(0);
    RoadSteps::PlaceCar(WalkIn::Entry);
    PlayerCarController::Instance()->PlayerRide();
  } else {
    WalkIn::StandAtEntry();
  }
}

void StartEvent19::OnEvent() { WalkIn::Begin(8, {1.45f, 1.6f, 9}); }
