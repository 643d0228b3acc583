/*
 * Starts a run and a shorter completion timer; a missing camera manager only skips the camera
 * release.
 */
#include "stages/end/EndEvent4.h"

#include "camera/VirtualCameraManager.h"
#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent4::OnEvent() {
  if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) cameras->PlayerCameraStop();
  StageSteps::Run({0, 1.6f, -2}, 1.5f);
  EndSteps::CompleteAfter(0.7f);
}
