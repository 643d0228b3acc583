/*
 * Holds the civilian car and the second group back for the same 1.5 s pause after the second
 * counted death, then releases both in one step.
 */
#include "stages/kill/KillEvent25.h"

#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"

using RoadSteps::StartDriver;
using StageSteps::Continue;

void KillEvent25::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 2) return;
  StageSteps::Wait(1.5f, Continue(*this, [](KillEvent25& self) {
                     StartDriver(self, self.car1);
                     StageSteps::Arm(self, self.onTarget1);
                   }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
