/*
 * Splits the departure in two: the vehicle leaves on the second counted death, the civilian cars
 * together with the second group after the pause.
 */
#include "stages/kill/KillEvent24.h"

#include "stages/ScriptMessages.h"
#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"

using RoadSteps::StartDriver;
using StageSteps::Continue;

void KillEvent24::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 2) return;
  if (CarMoveController* vehicle = bus.Get()) {
    vehicle->JustForward();
  } else {
    // Only reported: returning here would leave the second group unarmed.
    ScriptMessages::FieldError(*this, &bus, "the vehicle to send off is not set");
  }
  StageSteps::Wait(1, Continue(*this, [](KillEvent24& self) {
                     StartDriver(self, self.car1);
                     StartDriver(self, self.car2);
                     StageSteps::Arm(self, self.onTarget1);
                   }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
