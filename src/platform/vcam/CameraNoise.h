#pragma once
#include "platform/base/Math.h"

namespace sa {

/// A camera's shake: smooth noise added to its position and rotation after body and aim.
/// Every offset stays within amplitude × amplitude gain on its axis.
struct CameraNoise {
  /// World units along the camera's right, up and forward axes at gain 1.
  Vec3 positionAmplitude{0, 0, 0};
  /// Degrees of pitch (about x), yaw (about y) and roll (about z) at gain 1.
  Vec3 rotationAmplitude{0, 0, 0};
  /// About how many times a second the base wobble changes direction at frequency gain 1.
  float frequency = 1;
  /// Scales every amplitude; 0 is still.
  float amplitudeGain = 1;
  /// Scales the frequency.
  float frequencyGain = 1;
  /// Picks the noise; the same seed and clock give the same shake.
  int seed = 0;
};

}  // namespace sa
