#include "stages/kill/KillEvent45.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent45::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  // The phase moves on only when the pause is over, so a death inside it still sees phase 0.
  StageSteps::Wait(0.5f, Continue(*this, [](KillEvent45& self) {
                     StageSteps::TurnBy(-80, Continue(self, [](KillEvent45& turned) {
                       StageSteps::Arm(turned, turned.onTarget1);
                     }));
                     // The running total is kept: no later phase reads it.
                     self.SetCount(self.Count() + 1);
                   }));
}
