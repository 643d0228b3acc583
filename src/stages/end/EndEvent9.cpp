/*
 * Chains a run after a 0.5 s leap; the 1.4 s completion timer counts from the leap's start.
 */
#include "stages/end/EndEvent9.h"

#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent9::OnEvent() {
  StageSteps::Jump(0.5f, true, [] { StageSteps::Run({-4.84f, 1.6f, 7.11f}, 1.5f); });
  EndSteps::CompleteAfter(1.4f);
}
