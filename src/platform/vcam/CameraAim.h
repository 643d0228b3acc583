#pragma once
#include "platform/base/Math.h"

namespace sa {

/// How a virtual camera turns.
enum class AimKind {
  DoNothing,     ///< keeps its own transform's rotation
  TrackedPoint,  ///< looks at a point fixed to its look-at target, with damping
};

/// Settings of the tracked-point aim.
struct TrackedAim {
  /// The tracked point's offset from the look-at target, in the target's axes (world units).
  Vec3 trackedObjectOffset{0, 0, 0};
  /// Time constant in seconds with which the camera turns to the point; 0 is rigid.
  float lookAtDamping = 0;
};

}  // namespace sa
