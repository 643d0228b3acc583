/*
 * Takes the agent through two phases, the first with a pause and two window jumps, the second with
 * a single run. The continuation of the pause leads to EndEvent1, which jumps and hands over to
 * WindowJumpEvent for the second jump and the approach. Each step starts from the end of the one
 * before, so a group is armed only when the agent is in place.
 */
#include "stages/kill/KillEvent15.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent15::OnEvent() {
  if (Count() == 0) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
    // The phase only ends when the pause is over: deaths in the meantime still see phase 0
    // with a count past the group's size, so they change nothing.
    StageSteps::Wait(0.7f, Continue(*this, [](KillEvent15& self) {
                       StageSteps::Run({0.16f, 1.6f, -2.57f}, 0.5f, Continue(self, &KillEvent15::EndEvent1));
                       // Count and deaths change together, so phase 1 starts from zero deaths
                       // while the agent is still on its way.
                       self.SetCount(self.Count() + 1);
                       StageSteps::ResetDeaths();
                     }));
  } else if (Count() == 1) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(onTarget1)) return;
    StageSteps::Run({1, 1.6f, 13.19f}, 1.3f, Continue(*this, [](KillEvent15& self) {
                      StageSteps::Face(0);
                      StageSteps::Arm(self, self.onTarget2);
                    }));
    // The deaths are not reset: no branch reads them once the count is 2.
    SetCount(Count() + 1);
  }
}

void KillEvent15::EndEvent1() {
  StageSteps::Jump(0.3f, false, Continue(*this, &KillEvent15::WindowJumpEvent));
}

void KillEvent15::WindowJumpEvent() {
  // x 0.16 is kept from the first run, so both jumps are taken on one line along z; only the last
  // run moves over to x 1.
  StageSteps::Run({0.16f, 1.6f, 0.83f}, 0.5f, Continue(*this, [](KillEvent15& self) {
                    StageSteps::Jump(0.3f, false, Continue(self, [](KillEvent15& landed) {
                                       StageSteps::Run({1, 1.6f, 5.38f}, 1,
                                                       Continue(landed, [](KillEvent15& arrived) {
                                                         StageSteps::Face(0);
                                                         StageSteps::Arm(arrived, arrived.onTarget1);
                                                       }));
                                     }));
                  }));
}
