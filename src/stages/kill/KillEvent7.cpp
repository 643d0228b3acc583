/*
 * Answers the first group's last death with a two-second run, clears the death total as it starts
 * and arms the second group on arrival.
 */
#include "stages/kill/KillEvent7.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent7::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({0, 1.6f, 3}, 2,
                  Continue(*this, [](KillEvent7& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
