#include "stages/kill/KillEvent18.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent18::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  // Car or foot is decided now: the pause must not pick up a flag changed in between.
  const bool byCar = StageSteps::CarStage();
  StageSteps::Wait(0.3f, Continue(*this, [byCar](KillEvent18& self) {
                     auto arm = Continue(
                         self, [](KillEvent18& arrived) { StageSteps::Arm(arrived, arrived.onTarget1); });
                     if (byCar) {
                       StageSteps::DriveX(15.19f, 8, arm);
                     } else {
                       StageSteps::Run({13.38f, 1.6f, 10}, 1.5f, [arm] {
                         StageSteps::TurnToDefaultEase(0);
                         arm();
                       });
                     }
                   }));
  SetCount(Count() + 1);
}
