#include "stages/kill/KillEvent49.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent49::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({15.099f, 1.58f, 8.89f}, 1.5f,
                  Continue(*this, [](KillEvent49& self) { StageSteps::Arm(self, self.onTarget1); }));
  // The running total is kept: no later phase reads it.
  SetCount(Count() + 1);
}
