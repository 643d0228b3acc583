/*
 * Starts a drive and an independent timer that completes the stage.
 */
#include "stages/end/EndEvent16.h"

#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent16::OnEvent() {
  StageSteps::Drive(PickUp, 5);
  EndSteps::CompleteAfter(1.5f);
}
