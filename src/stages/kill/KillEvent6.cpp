/*
 * Chains a run, a jump, a second run and a turn through completion callbacks; the second group is
 * armed only when the last of them ends.
 */
#include "stages/kill/KillEvent6.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent6::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({0, 1.6f, 1.42f}, 1.5f, Continue(*this, &KillEvent6::EndEvent1));
  // The running total is kept: no later phase reads it.
  SetCount(Count() + 1);
}

void KillEvent6::EndEvent1() { StageSteps::Jump(0.5f, true, Continue(*this, &KillEvent6::Event1Next1)); }

void KillEvent6::Event1Next1() {
  // This target differs from the first run's only in z, 4.9 against 1.42.
  StageSteps::Run({0, 1.6f, 4.9f}, 1.5f, Continue(*this, [](KillEvent6& self) {
                    StageSteps::TurnBy(90, Continue(self, [](KillEvent6& turned) {
                                         StageSteps::Arm(turned, turned.onTarget1);
                                       }));
                  }));
}
