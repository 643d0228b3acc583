/*
 * Poses the agent, moves the player's car to `CarWaits` and sets the field of view.
 */
#include "stages/start/StartEvent16.h"

#include "aiming/PlayerCarController.h"
#include "stages/start/StartSteps.h"

void StartEvent16::OnSettingStage() {
  StartSteps::FootPose({-3, 1.6f, 5}, {0, 0, 0}, {1, 1, 1});
  // This is a local position, so it counts from the car's parent if it has one.
  PlayerCarController::Instance()->GetTransform().SetLocalPosition(CarWaits);
  StartSteps::Fov(46);
}
