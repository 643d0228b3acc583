/*
 * Chains a run, an instant turn and completion, with no separate timer.
 */
#include "stages/end/EndEvent15.h"

#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent15::OnEvent() {
  StageSteps::Run({0.7f, 1.6f, 17.17f}, 1.5f, [] {
    StageSteps::Face(-180);
    EndSteps::Complete();
  });
}
