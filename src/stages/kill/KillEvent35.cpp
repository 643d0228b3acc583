/*
 * Chains a 0.2 s pause, a 90-degree turn and a one-second run, each step starting the next from
 * its completion callback.
 */
#include "stages/kill/KillEvent35.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent35::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Wait(0.2f, Continue(*this, &KillEvent35::EndEvent1));
}

void KillEvent35::EndEvent1() {
  StageSteps::Fov(VirtualCameraType::Default, 50, 0.3f);
  StageSteps::TurnBy(90, Continue(*this, &KillEvent35::Event1Next1));
  // Phase 0 lasts through the pause and ends only here, once the turn has been started.
  SetCount(Count() + 1);
  StageSteps::ResetDeaths();
}

void KillEvent35::Event1Next1() {
  StageSteps::Run({10.3f, 1.6f, 4.23f}, 1, Continue(*this, [](KillEvent35& self) {
                    StageSteps::Arm(self, self.onTarget1);
                    StageSteps::Face(90);
                  }));
}
