#pragma once
// Internal to the tween engine: the storage of one tween.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/HandleTable.h"
#include "platform/tween/Ease.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/TweenOptions.h"

namespace sa::detail {

inline constexpr std::uint32_t NoTween = UINT32_MAX;

/// What a tween computes and where it writes.
enum class TweenKind : std::uint8_t {
  Vector,     // a whole Vec3 of a transform channel
  Axis,       // one component of a transform channel
  Rotation,   // shortest-way spherical interpolation to a rotation
  EulerLerp,  // Euler angles interpolated one by one
  AxisAdd,    // angles added about the start rotation's own axes, or the parent's
  LookAt,     // shortest way to the rotation facing a point
  Punch,      // decaying oscillation about the start value
  Shake,      // decaying random vibration about the start value
  Path,       // along a curve at constant speed
  Jump,       // eased straight move with vertical arcs
  Value,      // a number, vector or colour through a getter and a setter
  Callback,   // a sequence's callback item
  Sequence,   // a timeline of other tweens
};

/// Which transform value a transform tween reads and writes.
enum class Channel : std::uint8_t { Position, LocalPosition, Rotation, LocalRotation, LocalScale };

/// Value type of a getter/setter tween.
enum class ValueType : std::uint8_t { Float, Int, Vec2, Vec3, Color };

enum class SlotState : std::uint8_t { Free, Live, Killed };

namespace flag {
inline constexpr std::uint16_t Started = 1 << 0;   // start values captured (after the delay)
inline constexpr std::uint16_t Complete = 1 << 1;  // reached its end (children: currently at their end)
inline constexpr std::uint16_t Paused = 1 << 2;
inline constexpr std::uint16_t Relative = 1 << 3;    // end is start + given value
inline constexpr std::uint16_t SpeedBased = 1 << 4;  // duration holds a speed until the start
inline constexpr std::uint16_t AutoKill = 1 << 5;
inline constexpr std::uint16_t InSequence = 1 << 6;   // owned and driven by a sequence
inline constexpr std::uint16_t WorldAxes = 1 << 7;    // AxisAdd about the parent's axes
inline constexpr std::uint16_t LookAlong = 1 << 8;    // a path tween faces along the path
inline constexpr std::uint16_t OnUpdateSet = 1 << 9;  // has an OnUpdate callback (hot-path test)
inline constexpr std::uint16_t InUpdate = 1 << 10;    // its OnUpdate is running
inline constexpr std::uint16_t LoopFresh = 1 << 11;   // a sequence at the start of a loop that replays its
                                                      // time-0 callbacks
inline constexpr std::uint16_t FadeOut = 1 << 12;     // a shake decays to nothing
inline constexpr std::uint16_t InDelay = 1 << 13;     // its delay is still running
inline constexpr std::uint16_t Listed = 1 << 14;      // its index sits in the pending or an active list
}  // namespace flag

/// The data an update touches for every tween, kept together and small; what a plain move reads
/// every frame fills the first cache line.
struct alignas(64) TweenCore {
  Vec4 a{0};  // start (a rotation's quaternion as x, y, z, w)
  Vec4 b{0};  // end, or the change for additive kinds
  HandleTable* guardTable = nullptr;
  HandleId guardId;
  float position = 0;  // seconds into the current loop
  float duration = 0;  // seconds per loop (a speed until a speed-based tween starts)
  std::uint16_t flags = 0;
  TweenKind kind = TweenKind::Vector;
  Channel channel = Channel::Position;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  SlotState state = SlotState::Free;
  UpdateMode mode = UpdateMode::Normal;
  std::int32_t completedLoops = 0;
  float delayLeft = 0;
  std::int32_t loops = 1;  // plays in all, -1 for ever
  float delay = 0;
  std::uint32_t generation = 1;
  std::uint8_t variant = 0;  // axis index (Axis), ValueType (Value)
  bool guardIsComponent = false;
  EaseParams easeParams;
  std::uint64_t serial = 0;
};
static_assert(offsetof(TweenCore, completedLoops) == 64, "a plain move's fields fill the first cache line");

/// Where a tween sits in its sequence, and a sequence's own timeline bookkeeping.
struct SequenceLinks {
  std::uint32_t parent = NoTween;
  std::uint32_t firstChild = NoTween;
  std::uint32_t lastChild = NoTween;
  std::uint32_t next = NoTween;
  std::uint32_t previous = NoTween;
  float start = 0;          // a child's start on its parent's timeline
  float span = 0;           // a child's whole length (delay and loops included)
  float localTime = 0;      // a child's time at its last placement
  float lastStart = 0;      // a sequence's start of the last placed item (what `Join` joins)
  std::uint32_t epoch = 0;  // a sequence's count of outside jumps, so a step a callback disturbed stops
};

/// The data only some tweens use or only some moments touch.
struct TweenExtra {
  TweenCallback onComplete;
  TweenCallback onUpdate;
  InlineFunction<Vec4()> getter;
  InlineFunction<void(const Vec4&)> setter;
  PathCurve path;
  std::vector<Vec3> pathPoints;
  Vec3 up{0, 1, 0};        // LookAt up hint
  float lookAhead = 0;     // Path orientation
  float shape = 0;         // Punch elasticity, Shake randomness (degrees), Jump height
  std::int32_t count = 0;  // Punch/Shake vibrato, Jump count, Path resolution
  PathType pathType = PathType::Linear;
};

}  // namespace sa::detail
