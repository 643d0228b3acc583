/*
 * Starts one pause on exactly three counted deaths, whatever the group's size, and arms the second
 * group at its end.
 */
#include "stages/kill/KillEvent21.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent21::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 3) return;
  StageSteps::Wait(1, Continue(*this, [](KillEvent21& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
