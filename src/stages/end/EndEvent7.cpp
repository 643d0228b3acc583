/*
 * Releases the player camera and starts a 1.5 s run; a timer completes the stage after 0.7 s,
 * mid-run.
 */
#include "stages/end/EndEvent7.h"

#include "camera/VirtualCameraManager.h"
#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent7::OnEvent() {
  VirtualCameraManager::Require().PlayerCameraStop();
  StageSteps::Run({0, 1.6f, 7.11f}, 1.5f);
  EndSteps::CompleteAfter(0.7f);
}
