#include "platform/vcam/CameraState.h"

#include <glm/gtc/quaternion.hpp>

namespace sa {

CameraState InterpolateStates(const CameraState& from, const CameraState& to, float t) {
  t = math::Clamp01(t);
  Quat target = to.rotation;
  // q and -q are the same rotation; pick the sign that makes the arc the short one.
  if (glm::dot(from.rotation, target) < 0) target = -target;
  return {
      .position = math::Lerp(from.position, to.position, t),
      .rotation = glm::normalize(glm::slerp(from.rotation, target, t)),
      .fieldOfView = math::Lerp(from.fieldOfView, to.fieldOfView, t),
  };
}

}  // namespace sa
