#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace sa {

/// One key of a rotation curve: a local rotation at a clip time in seconds.
struct RotationKey {
  float time = 0;
  Quat rotation{1, 0, 0, 0};
};

/// One key of a position curve: a local position at a clip time in seconds.
struct PositionKey {
  float time = 0;
  Vec3 position{0, 0, 0};
};

/// The keys of one named part of a rig. Either list may be empty: that channel is not animated.
struct ClipCurve {
  std::string part;                    ///< descendant name, or slash path under the animated object
  std::vector<RotationKey> rotations;  ///< ascending times within [0, length]
  std::vector<PositionKey> positions;  ///< ascending times within [0, length]
};

/// How clip time past the clip's length is read.
enum class WrapMode { Clamp, Loop };

/// A keyframed pose of a rig's named parts over `Length()` seconds. Sampling interpolates
/// positions linearly and rotations by the shortest slerp; before the first key a channel holds
/// the first key, after the last key it holds the last (close a loop with a key at the length).
/// Immutable once made, so animators share it.
class AnimationClip {
 public:
  /// `length` in seconds (> 0); every curve's keys ascend and lie within [0, length].
  AnimationClip(std::string name, float length, std::vector<ClipCurve> curves);

  const std::string& Name() const { return name; }
  /// Seconds of one pass through the clip.
  float Length() const { return length; }
  const std::vector<ClipCurve>& Curves() const { return curves; }

  /// Clip time for `seconds` since the clip began: wrapped into [0, length) when looping,
  /// clamped to [0, length] otherwise.
  float WrapTime(double seconds, WrapMode wrap) const;
  /// Rotation of curve `curve` at clip time `time`; `fallback` when it has no rotation keys.
  Quat SampleRotation(std::size_t curve, float time, const Quat& fallback) const;
  /// Position of curve `curve` at clip time `time`; `fallback` when it has no position keys.
  Vec3 SamplePosition(std::size_t curve, float time, const Vec3& fallback) const;

 private:
  std::string name;
  float length;
  std::vector<ClipCurve> curves;
};

}  // namespace sa
