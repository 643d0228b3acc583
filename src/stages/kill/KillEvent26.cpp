/*
 * Sends the civilian car off on the second counted death, ahead of the second group.
 */
#include "stages/kill/KillEvent26.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent26::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 2) return;
  // An empty `car1` is passed over without a report.
  if (DrivePeople* driver = car1.Get()) driver->GoForward();
  StageSteps::Wait(1.5f, Continue(*this, [](KillEvent26& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
