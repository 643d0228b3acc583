/*
 * Plays two phases: a 2 s run that arms the second group, then a 1.5 s run and a turn to 270
 * degrees that arm the third.
 */
#include "stages/kill/KillEvent9.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent9::OnEvent() {
  if (Count() == 0) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
    StageSteps::Run({0, 1.6f, 3}, 2,
                    Continue(*this, [](KillEvent9& self) { StageSteps::Arm(self, self.onTarget1); }));
    // Phase 1 compares the total with the second group alone, so it has to restart from 0.
    StageSteps::ResetDeaths();
    SetCount(Count() + 1);
  } else if (Count() == 1) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(onTarget1)) return;
    StageSteps::Run({-2.1f, 1.6f, 7.11f}, 1.5f, Continue(*this, &KillEvent9::EndEvent2));
    SetCount(Count() + 1);
  }
}

void KillEvent9::EndEvent2() {
  StageSteps::TurnTo(270, Continue(*this, [](KillEvent9& self) { StageSteps::Arm(self, self.onTarget2); }));
}
