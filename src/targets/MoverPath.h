#pragma once
#include <span>

#include "platform/base/Math.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"

namespace sa {
class Transform;
}

/// How a mover's walk repeats once it reaches the end of its path.
enum class MoverLoop {
  Once,     ///< stops at the end
  Restart,  ///< jumps back to where it started and walks the path again, for ever
  Yoyo,     ///< walks the path back to where it started, then out again, for ever
};

/// One walk of a mover (a running target, a bomb carrier, a moving bystander): a path tween of
/// its local position at a constant speed with linear easing, facing along the path, kept next
/// to a copy of the curve the tween follows. So where the mover will be a few seconds on can be
/// read without playing the walk, which is how the autoplayer leads a moving body.
class MoverPath {
 public:
  /// Samples per Catmull-Rom segment that measure the path.
  static constexpr int Resolution = 10;
  /// How far ahead along the path the mover looks, as a fraction of the path.
  static constexpr float LookAhead = 0.01f;

  /// Starts walking `transform` from its local position through the local `points` at `speed`
  /// units per second, and returns the tween (its completion ends a walk that plays once).
  /// Replaces any walk this path held; the caller kills the old tween itself.
  sa::TweenHandle Begin(sa::Transform& transform, std::span<const sa::Vec3> points, float speed,
                        sa::PathType type, MoverLoop loop);
  /// Forgets the walk: call it wherever the mover's tweens are killed.
  void Clear();

  /// True from `Begin` until `Clear`, the end of a walk that plays once included.
  bool IsSet() const { return set; }
  /// True while the walk still moves the mover (a walk that plays once stops at its end).
  bool IsMoving() const;
  /// Seconds of game time one pass along the path takes.
  float PassSeconds() const { return passSeconds; }
  /// Seconds of game time until a walk that plays once arrives; 0 once there or when unset,
  /// and the time to the end of the current pass for a looping walk.
  float SecondsLeft() const;
  /// The local position the walk puts the mover at `seconds` of game time from now, as the
  /// tween will play it (the time scale of the tweens included); `fallback` (where it is) once
  /// the walk has ended or when there is none.
  sa::Vec3 LocalPositionAfter(float seconds, const sa::Vec3& fallback) const;

 private:
  /// Seconds the tween has played, loops included, in its own clock.
  float Played() const;

  sa::PathCurve curve;
  sa::TweenHandle tween;
  float passSeconds = 0;
  MoverLoop loop = MoverLoop::Once;
  bool set = false;
};
