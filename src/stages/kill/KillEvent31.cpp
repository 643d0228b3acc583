#include "stages/kill/KillEvent31.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent31::OnEnable() {
  if (count1 == 0) count1 = StageSteps::GroupSize(defaultTarget);
}

void KillEvent31::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != count1) return;
  if (CarMoveController* vehicle = car.Get()) vehicle->GoForward(true);
  StageSteps::Wait(0.3f, Continue(*this, [](KillEvent31& self) { StageSteps::Arm(self, self.onTarget1); }));
  // Armed again: the group sets up once more, and the state and time scale are put back after
  // whatever the vehicle's departure did to them in between.
  StageSteps::Wait(1.5f, Continue(*this, [](KillEvent31& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
