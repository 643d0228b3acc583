/*
 * Snaps the agent to a pose relative to its parent, then starts a lens tween.
 */
#include "core/DefaultStartEvent.h"

#include "aiming/PlayerController.h"
#include "camera/VirtualCameraManager.h"

void DefaultStartEvent::OnSettingStage() {
  sa::Transform& agent = PlayerController::Require().GetTransform();
  agent.SetLocalPosition(startPosition);
  agent.SetLocalEulerAngles(startRotate);
  // Overwrites the manager's `tweener` without killing an earlier tween.
  VirtualCameraManager::Require().SmoothFieldOfView(VirtualCameraType::Default, 55, 0.3f);
}
