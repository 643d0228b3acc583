#include "stages/kill/KillEvent43.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent43::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({15.38f, 1.584f, 8.834f}, 1.5f,
                  Continue(*this, [](KillEvent43& self) { StageSteps::Arm(self, self.onTarget1); }));
  // The running total is kept: no later phase reads it.
  SetCount(Count() + 1);
}
