/*
 * Ends a car stage by starting a cut-scene, a camera rise and a drive side by side; none waits for
 * another, and the timer alone completes the stage.
 */
#include "stages/end/EndCarForward.h"

#include "aiming/PlayerCarController.h"
#include "camera/CameraTimeLineController.h"
#include "camera/VirtualCameraManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/vcam/VirtualCamera.h"
#include "stages/end/EndSteps.h"

void EndCarForward::OnEvent() {
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  CameraTimeLineController::Instance()->Play(CameraTimeLineType::CarEndCamera);
  VirtualCameraManager& cameras = *VirtualCameraManager::Instance();
  cameras.SetTarget(VirtualCameraType::CarEndCamera, nullptr);
  if (sa::VirtualCamera* camera = cameras.GetCamera(VirtualCameraType::CarEndCamera)) {
    tweens.LocalMoveY(camera->GetTransform(), CameraHeight, 1);
  }
  // Speed-based, so the duration follows from the distance: from x = 80 the drive takes 2 s,
  // outlasting the 1.2 s timer.
  tweens.MoveX(PlayerCarController::Instance()->GetTransform(), DriveEnd, DriveSpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear);
  EndSteps::CompleteAfter(CompleteSeconds);
}
