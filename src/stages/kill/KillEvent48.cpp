#include "stages/kill/KillEvent48.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent48::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({16.33f, 1.58f, 8.89f}, 1.5f,
                  Continue(*this, [](KillEvent48& self) { StageSteps::Arm(self, self.onTarget1); }));
  // The running total is kept: no later phase reads it.
  SetCount(Count() + 1);
}
