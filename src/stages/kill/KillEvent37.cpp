/*
 * Turns the agent to 90 degrees after the first group and closes the script's only phase.
 */
#include "stages/kill/KillEvent37.h"

#include "stages/StageSteps.h"

void KillEvent37::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Face(90);
  SetCount(Count() + 1);
}
