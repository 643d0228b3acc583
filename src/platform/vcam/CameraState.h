#pragma once
#include "platform/base/Math.h"

namespace sa {

/// What a camera shows in one frame: a world pose and a lens.
struct CameraState {
  Vec3 position{0, 0, 0};     ///< world position
  Quat rotation{1, 0, 0, 0};  ///< world rotation; the view looks along rotation · +z
  float fieldOfView = 60;     ///< vertical degrees
};

/// The state `t` of the way from `from` to `to` (t in [0, 1]): positions and fields of view
/// linearly, rotations along the shortest arc.
CameraState InterpolateStates(const CameraState& from, const CameraState& to, float t);

}  // namespace sa
