/*
 * Writes the agent's opening pose straight to its transform and passes the opening view to
 * StageSteps for the Default camera.
 */
#include "stages/start/StartSteps.h"

#include "aiming/PlayerController.h"
#include "camera/VirtualCameraType.h"
#include "stages/StageSteps.h"

namespace StartSteps {
namespace {

sa::Transform& Agent() { return PlayerController::Require().GetTransform(); }

}  // namespace

// The position is in world space but the angles are local, so a turned parent still turns the
// agent's final heading.
void FootPose(const sa::Vec3& position, const sa::Vec3& angles, const sa::Vec3& scale) {
  sa::Transform& agent = Agent();
  agent.SetPosition(position);
  agent.SetLocalEulerAngles(angles);
  agent.SetLocalScale(scale);
}

void LocalPose(const sa::Vec3& position, const sa::Vec3& angles) {
  sa::Transform& agent = Agent();
  agent.SetLocalPosition(position);
  agent.SetLocalEulerAngles(angles);
}

void Fov(float value, float seconds) { StageSteps::Fov(VirtualCameraType::Default, value, seconds); }

}  // namespace StartSteps
