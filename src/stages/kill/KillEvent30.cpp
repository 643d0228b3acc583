#include "stages/kill/KillEvent30.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent30::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 3) return;
  StageSteps::Wait(0.3f, Continue(*this, [](KillEvent30& self) { StageSteps::Arm(self, self.onTarget1); }));
  // Armed again: the group's targets set up once more, and the state and time scale are restored
  // after whatever the vehicle's departure did to them in between.
  StageSteps::Wait(1.5f, Continue(*this, [](KillEvent30& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
