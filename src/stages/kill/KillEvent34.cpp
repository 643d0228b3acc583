/*
 * Waits 0.2 s after the first group falls, then starts a two-second run that arms the second group
 * on arrival.
 */
#include "stages/kill/KillEvent34.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent34::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Wait(0.2f, Continue(*this, [](KillEvent34& self) {
                     StageSteps::Run({13.1f, 1.6f, 4.3f}, 2, Continue(self, [](KillEvent34& arrived) {
                                       StageSteps::Arm(arrived, arrived.onTarget1);
                                     }));
                     // These two follow the start of the run, not its arrival, so the move itself
                     // belongs to phase 1.
                     StageSteps::ResetDeaths();
                     self.SetCount(self.Count() + 1);
                   }));
}
