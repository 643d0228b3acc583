#include "stages/kill/KillEvent14.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent14::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::RunThrough({{1.3f, 1.6f, 7.19f}, {0, 1.6f, 15}}, 2, Continue(*this, &KillEvent14::EndEvent1));
  // The running total is kept: no later phase reads it.
  SetCount(Count() + 1);
}

void KillEvent14::EndEvent1() {
  StageSteps::Face(0);
  StageSteps::Arm(*this, onTarget1);
  StageSteps::Fov(VirtualCameraType::Default, 55, 0.5f);
}
