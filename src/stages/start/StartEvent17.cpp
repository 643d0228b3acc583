#include "stages/start/StartEvent17.h"

#include "aiming/PlayerCarController.h"
#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"
#include "stages/start/WalkIn.h"

void StartEvent17::OnSettingStage() {
  // Set before boarding, so the heading is kept in world space whatever the car's rotation.
  StageSteps::Face(15);
  StartSteps::Fov(70);
  if (StageSteps::CarStage()) {
    RoadSteps::BoardCar();
    RoadSteps::PlaceCar(WalkIn::Entry);
    PlayerCarController::Instance()->PlayerRide();
  } else {
    WalkIn::StandAtEntry();
  }
}

void StartEvent17::OnEvent() { WalkIn::Begin(9, {1.45f, 1.6f, 6.9f}); }
