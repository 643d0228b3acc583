/*
 * Moves the agent on when the death count equals the current group's size, with Count() as the
 * phase number. Each phase starts a chain of steps linked by Continue, which ends quietly if the
 * script no longer exists; the last step arms the next group.
 */
#include "stages/kill/KillEvent10.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent10::OnEvent() {
  if (Count() == 0) {
    // With three targets in the group, events at one or two deaths return here and the third
    // passes.
    if (StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
    StageSteps::Run({0, 1.6f, 0}, 1, Continue(*this, &KillEvent10::EndEvent1));
    SetCount(Count() + 1);
    // Zeroed so that deaths in the first group don't count towards phase 1.
    StageSteps::ResetDeaths();
  } else if (Count() == 1) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(onTarget1)) return;
    StageSteps::Jump(0.3f, false, Continue(*this, &KillEvent10::EndEvent2));
    SetCount(Count() + 1);
  }
}

void KillEvent10::EndEvent1() {
  StageSteps::TurnTo(90, Continue(*this, [](KillEvent10& self) {
                       StageSteps::Run({5.3f, 1.6f, 0}, 1, Continue(self, [](KillEvent10& arrived) {
                                         StageSteps::Arm(arrived, arrived.onTarget1);
                                       }));
                     }));
}

void KillEvent10::EndEvent2() {
  StageSteps::Run({8.75f, 1.6f, 0}, 0.7f, Continue(*this, &KillEvent10::Event2Next1));
}

void KillEvent10::Event2Next1() {
  StageSteps::TurnBy(-90, Continue(*this, [](KillEvent10& self) {
    StageSteps::Run({8.75f, 1.6f, 1.96f}, 0.5f, Continue(self, &KillEvent10::Envent2Next2));
  }));
}

void KillEvent10::Envent2Next2() {
  StageSteps::Jump(0.3f, false, Continue(*this, &KillEvent10::Envent2Next3));
}

// Arms the third group only on arrival. Count() is already 2 by then, so neither branch of OnEvent
// matches any more.
void KillEvent10::Envent2Next3() {
  StageSteps::Run({8.75f, 1.6f, 6.52f}, 0.7f,
                  Continue(*this, [](KillEvent10& self) { StageSteps::Arm(self, self.onTarget2); }));
}
