/*
 * Starts a walk and a completion timer together.
 */
#include "stages/end/EndEventForward.h"

#include "camera/VirtualCameraManager.h"
#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

namespace {

// At 1.5 units per second this takes about 67 s, so the 1 s timer fires after roughly 1.5 units.
constexpr float WalkDistance = 100;
constexpr float LastFireFieldOfView = 60;

}  // namespace

void EndEventForward::OnEvent() {
  VirtualCameraManager& cameras = VirtualCameraManager::Require();
  cameras.PlayerCameraStop();
  StageSteps::RunAheadAtSpeed(WalkDistance, WalkSpeed);
  cameras.SetFieldOfView(VirtualCameraType::LastFire, LastFireFieldOfView);
  EndSteps::CompleteAfter(CompleteSeconds);
}
