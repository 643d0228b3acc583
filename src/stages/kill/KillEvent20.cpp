/*
 * Arms the second group after a pause, once the deaths reach a number fixed in OnEnable rather
 * than measured on each call.
 */
#include "stages/kill/KillEvent20.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent20::OnEnable() {
  // 0 means not taken yet; any other value is kept.
  if (count1 == 0) count1 = StageSteps::GroupSize(defaultTarget);
}

void KillEvent20::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != count1) return;
  StageSteps::Wait(1, Continue(*this, [](KillEvent20& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
