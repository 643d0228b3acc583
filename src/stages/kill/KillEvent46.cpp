/*
 * Runs for 1.5 s, then turns to 180 degrees, and arms the second group only when that turn is
 * complete; the count moves on as the run starts.
 */
#include "stages/kill/KillEvent46.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent46::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({12.75f, 1.6f, 12.65f}, 1.5f, Continue(*this, [](KillEvent46& self) {
                    StageSteps::TurnTo(180, Continue(self, [](KillEvent46& turned) {
                                         StageSteps::Arm(turned, turned.onTarget1);
                                       }));
                  }));
  // The running total is kept: no later phase reads it.
  SetCount(Count() + 1);
}
