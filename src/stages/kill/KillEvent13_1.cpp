/*
 * Sends the agent on a single run when the first group is dead and arms `onTarget1` on arrival;
 * the raised count blocks a second start.
 */
#include "stages/kill/KillEvent13_1.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent13_1::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({-0.97f, 1.6f, 13.82f}, 1.5f,
                  Continue(*this, [](KillEvent13_1& self) { StageSteps::Arm(self, self.onTarget1); }));
  SetCount(Count() + 1);
  StageSteps::ResetDeaths();
}
