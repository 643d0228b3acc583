/*
 * Starts one pause on the third counted death and releases the civilian car and the second group
 * together at its end; the raised count blocks a second start.
 */
#include "stages/kill/KillEvent22.h"

#include "stages/StageSteps.h"
#include "stages/start/RoadSteps.h"

using RoadSteps::StartDriver;
using StageSteps::Continue;

void KillEvent22::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 3) return;
  StageSteps::Wait(1, Continue(*this, [](KillEvent22& self) {
                     StartDriver(self, self.car1);
                     StageSteps::Arm(self, self.onTarget1);
                   }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
