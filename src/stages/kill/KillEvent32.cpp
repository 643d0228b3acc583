/*
 * Starts a two-second run on the first group's last death and leaves phase 0 at once, so no later
 * death restarts it.
 */
#include "stages/kill/KillEvent32.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent32::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({9.8f, 1.58f, 4.7f}, 2,
                  Continue(*this, [](KillEvent32& self) { StageSteps::Arm(self, self.onTarget1); }));
  SetCount(Count() + 1);
  StageSteps::ResetDeaths();
}
