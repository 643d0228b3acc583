#pragma once
#include "platform/base/Math.h"

namespace sa {

/// Where 3D sounds are heard from (usually the main camera), in world space.
struct AudioListener {
  Vec3 position{0, 0, 0};        ///< world position
  Vec3 forward = math::Forward;  ///< facing direction; need not be unit length
  Vec3 up = math::Up;            ///< up direction, not parallel to `forward`
};

}  // namespace sa
