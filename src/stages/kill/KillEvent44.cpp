#include "stages/kill/KillEvent44.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent44::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({12.282f, 1.6f, 8.8f}, 1.5f,
                  Continue(*this, [](KillEvent44& self) { StageSteps::Arm(self, self.onTarget1); }));
  // The running total is kept: no later phase reads it.
  SetCount(Count() + 1);
}
