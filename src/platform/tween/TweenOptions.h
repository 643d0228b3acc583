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

/// How a punch swings: `PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, {.vibrato = 5})`.
struct PunchDef {
  /// Half-waves of the oscillation over the whole duration.
  int vibrato = 10;
  /// How far the swing crosses back past the start: 0 never, 1 as far as the punch (clamped to 0..1).
  float elasticity = 1;
};

/// How a shake trembles: `ShakePosition(t, 0.3f, {1, 1, 1}, {.vibrato = 20, .fadeOut = false})`.
struct ShakeDef {
  /// Swings per second.
  int vibrato = 10;
  /// Degrees (0 to 180, clamped) by which each swing may turn away from the one before.
  float randomness = 90;
  /// True: the trembling fades to nothing by the end; false: it keeps its strength to the end.
  bool fadeOut = true;
};

/// How a path tween is drawn through its points: `Path(t, points, 2, {.type = PathType::CatmullRom})`.
struct PathTweenDef {
  /// Straight segments or a Catmull-Rom curve.
  PathType type = PathType::Linear;
  /// Whether the points (and the tweened position) are world or local positions.
  PathMode mode = PathMode::World;
  /// Samples per Catmull-Rom segment that measure the path's length (at least 1).
  int resolution = 10;
};

/// Callback of a tween (completion, update, sequence step); captures up to 48 bytes, no heap.
using TweenCallback = InlineFunction<void()>;

/// Smallest look-ahead of a path tween's orientation, as a fraction of the path.
inline constexpr float PathLookAheadMinimum = 0.0001f;

}  // namespace sa
