/*
 * Starts the drive and a pause side by side on the third counted death; the end of the pause alone
 * leads to the turn and the arming.
 */
#include "stages/kill/KillEvent28.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent28::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 3) return;
  StageSteps::Drive({21.77f, 1.5f, 15.77f}, 6);
  StageSteps::Wait(1, Continue(*this, [](KillEvent28& self) {
                     StageSteps::TurnBy(-75);
                     StageSteps::Arm(self, self.onTarget1);
                   }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
