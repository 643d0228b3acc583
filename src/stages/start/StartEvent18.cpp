#include "stages/start/StartEvent18.h"

#include "aiming/PlayerCarController.h"
#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"
#include "stages/start/WalkIn.h"

void StartEvent18::OnSettingStage() {
  StageSteps::Face(-15);
  StartSteps::Fov(70);
  if (StageSteps::CarStage()) {
    // Seated first, then the car moves: the agent rides along to the entry.
    PlayerCarController::Instance()->PlayerRide();
    RoadSteps::PlaceCar(WalkIn::Entry);
  } else {
    WalkIn::StandAtEntry();
  }
}

void StartEvent18::OnEvent() { WalkIn::Begin(8, {0.5f, 1.6f, 10}); }
