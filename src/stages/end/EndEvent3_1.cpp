/*
 * Starts a turn and a completion timer of equal length, 0.3 s.
 */
#include "stages/end/EndEvent3_1.h"

#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent3_1::OnEvent() {
  StageSteps::TurnBy(-90);
  EndSteps::CompleteAfter(StageSteps::TurnSeconds);
}
