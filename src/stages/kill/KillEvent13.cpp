/*
 * Runs the agent to the window once the first group is dead, then chains jump and second run, so
 * that `onTarget1` is armed only after the last arrival.
 */
#include "stages/kill/KillEvent13.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent13::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({-0.88f, 1.6f, 1.6f}, 2, Continue(*this, &KillEvent13::EndEvent1));
  // From here the guard above turns away further calls, so the run is not started again.
  SetCount(Count() + 1);
  StageSteps::ResetDeaths();
}

void KillEvent13::EndEvent1() {
  StageSteps::Face(0);
  StageSteps::Jump(0.5f, true, Continue(*this, [](KillEvent13& self) {
                     StageSteps::Run({-0.88f, 1.6f, 4.34f}, 1, Continue(self, [](KillEvent13& arrived) {
                                       StageSteps::Arm(arrived, arrived.onTarget1);
                                     }));
                   }));
}
