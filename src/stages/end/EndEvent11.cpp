#include "stages/end/EndEvent11.h"

#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent11::OnEvent() {
  StageSteps::RunAhead(100, 1.5f);
  // The stage manager leaves a stage with an end script to that script: without this timer the
  // stage would never clear.
  EndSteps::CompleteAfter(1);
}
