/*
 * Drives the car through two phases, each released by the death of a whole group and each arming
 * the next on arrival. CarStage() is not asked: both moves are by car.
 */
#include "stages/kill/KillEvent23.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent23::OnEvent() {
  if (Count() == 0) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
    StageSteps::Wait(0.1f, Continue(*this, [](KillEvent23& self) {
                       StageSteps::DriveX(15.19f, 6, Continue(self, [](KillEvent23& at) {
                                            StageSteps::Arm(at, at.onTarget1);
                                          }));
                     }));
    StageSteps::ResetDeaths();
    SetCount(Count() + 1);
  } else if (Count() == 1) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(onTarget1)) return;
    // The turn gets no continuation: the drive starts beside it, and its arrival alone decides
    // when `onTarget2` is armed.
    StageSteps::TurnBy(90);
    StageSteps::Drive({21.5f, 1.5f, 8.94f}, 6,
                      Continue(*this, [](KillEvent23& at) { StageSteps::Arm(at, at.onTarget2); }));
    SetCount(Count() + 1);
  }
}
