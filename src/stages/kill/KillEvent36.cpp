#include "stages/kill/KillEvent36.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent36::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Wait(0.5f, Continue(*this, [](KillEvent36& self) {
                     // The second group is armed while the agent is still turning towards it.
                     StageSteps::TurnBy(-90);
                     StageSteps::ResetDeaths();
                     StageSteps::Arm(self, self.onTarget1);
                     self.SetCount(self.Count() + 1);
                   }));
}
