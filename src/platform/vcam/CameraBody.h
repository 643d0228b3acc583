#pragma once
#include "platform/base/Math.h"

namespace sa {

/// How a virtual camera places itself.
enum class BodyKind {
  DoNothing,     ///< stays where its own transform puts it
  FollowOffset,  ///< keeps an offset from its follow target, with damping
};

/// The frame a follow offset and its damping are expressed in.
enum class FollowBinding {
  TargetHeading,  ///< the follow target's heading (its yaw only), world up
  Target,         ///< the follow target's full rotation
  World,          ///< world axes; the target's rotation is ignored
};

/// Settings of the follow-with-offset body.
struct FollowBody {
  /// World units from the follow target to the camera, in the binding's frame.
  Vec3 followOffset{0, 0, -10};
  FollowBinding binding = FollowBinding::TargetHeading;
  /// Time constants in seconds per axis of the binding's frame: after one, about 63% of a gap
  /// is closed. 0 (or less) is rigid.
  Vec3 positionDamping{1, 1, 1};
  /// Time constant in seconds with which the frame turns after the target's heading (for
  /// `Target`, after its whole rotation); 0 is rigid. Ignored for `World`.
  float yawDamping = 0;
};

}  // namespace sa
