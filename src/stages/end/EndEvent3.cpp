/*
 * Releases the camera, then starts a run and a completion timer side by side.
 */
#include "stages/end/EndEvent3.h"

#include "camera/VirtualCameraManager.h"
#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent3::OnEvent() {
  VirtualCameraManager& cameras = VirtualCameraManager::Require();
  cameras.CameraShakeStop();
  cameras.PlayerCameraStop();
  StageSteps::Run({0, 1.6f, 1.3f}, 1.5f);
  // Fires 0.5 s before the 1.5 s run would arrive.
  EndSteps::CompleteAfter(1);
}
