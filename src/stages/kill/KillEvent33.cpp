/*
 * Sends the agent on a two-second run when the death count equals the first group's size; arrival
 * arms the second group.
 */
#include "stages/kill/KillEvent33.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent33::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({5.21f, 1.6f, 4.3f}, 2,
                  Continue(*this, [](KillEvent33& self) { StageSteps::Arm(self, self.onTarget1); }));
  SetCount(Count() + 1);
  StageSteps::ResetDeaths();
}
