/*
 * Moves on by car or on foot, as CarStage() says at the trigger, and arms the second group on
 * arrival either way.
 */
#include "stages/kill/KillEvent17.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent17::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  // Raised ahead of the branch, so one guard covers both ways.
  SetCount(Count() + 1);
  if (StageSteps::CarStage()) {
    StageSteps::DriveX(15.19f, 9,
                       Continue(*this, [](KillEvent17& self) { StageSteps::Arm(self, self.onTarget1); }));
  } else {
    StageSteps::Run({16.17f, 1.6f, 6.9f}, 1.5f, Continue(*this, [](KillEvent17& self) {
                      // No continuation is passed, so the arming does not wait for the turn to
                      // end.
                      StageSteps::TurnToDefaultEase(0);
                      StageSteps::Arm(self, self.onTarget1);
                    }));
  }
}
