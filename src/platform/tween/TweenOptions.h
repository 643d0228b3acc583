#pragma once
#include <cstdint>

#include "platform/tween/InlineFunction.h"

namespace sa {

/// How a looped tween plays each repetition after the first.
enum class LoopType : std::uint8_t {
  /// Every repetition starts again from the start value.
  Restart,
  /// Repetitions alternate forwards and backwards (the ease mirrored in time).
  Yoyo,
  /// Every repetition starts where the previous one ended and moves by the same change.
  Incremental,
};

/// Which clock advances a tween.
enum class UpdateMode : std::uint8_t {
  /// Game time, once per frame after components' `Update` (slow motion stretches it, 0 holds it).
  Normal,
  /// Fixed steps of game time, once per physics step (for bodies that follow tweened transforms).
  Fixed,
  /// Real time, once per frame: keeps going in slow motion and at time scale 0.
  RealTime,
};

/// How a rotation tween given Euler angles turns.
enum class RotateMode : std::uint8_t {
  /// To the target rotation by the shortest way (spherical interpolation).
  Fast,
  /// Euler angles interpolated one by one, so it may spin more than 360 degrees.
  FastBeyond360,
  /// Adds the angles about the object's own axes (its axes at the start of the tween).
  LocalAxisAdd,
  /// Adds the angles about the world's (for local tweens, the parent's) axes.
  WorldAxisAdd,
};

/// Shape of the curve through a path's points.
enum class PathType : std::uint8_t {
  /// Straight segments between the points.
  Linear,
  /// A Catmull-Rom spline through every point.
  CatmullRom,
};

/// The space a path's points and the tweened position are in.
enum class PathMode : std::uint8_t {
  /// World positions.
  World,
  /// Positions relative to the parent (local position).
  Local,
};

/// Callback of a tween (completion, update, sequence step); captures up to 48 bytes, no heap.
using TweenCallback = InlineFunction<void()>;

/// Smallest look-ahead of a path tween's orientation, as a fraction of the path.
inline constexpr float PathLookAheadMinimum = 0.0001f;

}  // namespace sa
