#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/time/EngineSystem.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/detail/SequencePlayer.h"
#include "platform/tween/detail/TweenPool.h"
#include "platform/tween/detail/TweenRunner.h"
#include "platform/tween/detail/TweenValueCast.h"

namespace sa {

class Transform;

/// The tween engine: creates tweens into a pool of slots (no allocation per tween once warm) and
/// advances them at the frame loop's tween phases.
///
/// Timing rules:
/// - Fixed tweens advance in `OnFixedStep` by the fixed step; normal tweens in `OnAfterUpdate` by
///   the frame's game delta; real-time tweens right after them by the real delta. All are scaled
///   by the engine's own `TimeScale()`.
/// - A new tween joins its clock at the start of the first update pass (of any clock) that begins
///   after it was made, and that pass or a later one of its own clock advances it by the pass's
///   full delta. So a tween made in a component's `Update` moves in the same frame's tween phase,
///   and one made by a tween callback (which runs inside a pass) waits for the next pass: no pass
///   ever advances a tween by part of its delta.
/// - Start values are read when a tween starts, after its delay; a zero-length tween completes on
///   its first update. `OnComplete` fires once, after the final value is applied.
/// - A guarded tween (every transform tween is guarded by its game object) is killed without being
///   touched once its guard is destroyed, and does not advance while the guard's game object is
///   inactive in the hierarchy (it resumes when reactivated). Objects kill their own tweens when
///   disabled (`KillTarget(GetTransform())`).
/// - Callbacks may create, kill and complete tweens (their own included) and destroy objects.
///
/// Tweens keep checked references into their targets' world: destroy the engine (or `KillAll()`)
/// before the world whose objects it tweens, not after.
class TweenEngine : public EngineSystem {
 public:
  /// An engine with an empty pool (it grows in pages of 256 tweens as needed).
  TweenEngine();
  /// Drops every tween without callbacks.
  ~TweenEngine() override;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // Position (world units; `duration` in seconds, or units per second when speed-based).

  /// World position to `end`.
  TweenHandle Move(Transform& transform, const Vec3& end, float duration);
  /// World x to `end`, leaving y and z free to change meanwhile.
  TweenHandle MoveX(Transform& transform, float end, float duration);
  /// World y to `end`.
  TweenHandle MoveY(Transform& transform, float end, float duration);
  /// World z to `end`.
  TweenHandle MoveZ(Transform& transform, float end, float duration);
  /// Local position to `end`.
  TweenHandle LocalMove(Transform& transform, const Vec3& end, float duration);
  /// Local x to `end`.
  TweenHandle LocalMoveX(Transform& transform, float end, float duration);
  /// Local y to `end`.
  TweenHandle LocalMoveY(Transform& transform, float end, float duration);
  /// Local z to `end`.
  TweenHandle LocalMoveZ(Transform& transform, float end, float duration);

  // Rotation (degrees).

  /// World rotation to Euler angles `end` (or by them, for the axis-adding modes).
  TweenHandle Rotate(Transform& transform, const Vec3& end, float duration,
                     RotateMode mode = RotateMode::Fast);
  /// Local rotation to Euler angles `end` (or by them, for the axis-adding modes).
  TweenHandle LocalRotate(Transform& transform, const Vec3& end, float duration,
                          RotateMode mode = RotateMode::Fast);
  /// World rotation to `end` by the shortest way.
  TweenHandle RotateQuaternion(Transform& transform, const Quat& end, float duration);
  /// Local rotation to `end` by the shortest way.
  TweenHandle LocalRotateQuaternion(Transform& transform, const Quat& end, float duration);
  /// Turns (shortest way) to face the world point `point`, read when the tween starts.
  TweenHandle LookAt(Transform& transform, const Vec3& point, float duration, const Vec3& up = math::Up);

  // Scale (local).

  /// Local scale to `end`.
  TweenHandle Scale(Transform& transform, const Vec3& end, float duration);
  /// Uniform local scale to `end` on every axis.
  TweenHandle Scale(Transform& transform, float end, float duration);
  /// Local scale x to `end`.
  TweenHandle ScaleX(Transform& transform, float end, float duration);
  /// Local scale y to `end`.
  TweenHandle ScaleY(Transform& transform, float end, float duration);
  /// Local scale z to `end`.
  TweenHandle ScaleZ(Transform& transform, float end, float duration);

  // Punches and shakes: decaying vibrations about the start value, which they end on.

  /// Local position punched by `punch`, oscillating and dying away as `def` says.
  TweenHandle PunchPosition(Transform& transform, const Vec3& punch, float duration,
                            const PunchDef& def = {});
  /// Local rotation punched by `punch` Euler degrees.
  TweenHandle PunchRotation(Transform& transform, const Vec3& punch, float duration,
                            const PunchDef& def = {});
  /// Local scale punched by `punch`.
  TweenHandle PunchScale(Transform& transform, const Vec3& punch, float duration, const PunchDef& def = {});
  /// Local position shaken up to `strength` per axis, trembling as `def` says.
  TweenHandle ShakePosition(Transform& transform, float duration, const Vec3& strength,
                            const ShakeDef& def = {});
  /// Local rotation shaken up to `strength` Euler degrees per axis.
  TweenHandle ShakeRotation(Transform& transform, float duration, const Vec3& strength,
                            const ShakeDef& def = {});

  // Paths and jumps.

  /// Along a path from the position at the start through `points` (world or local positions as
  /// `def.mode` says) at constant speed, curved and measured as `def` says.
  /// The points are copied into the tween's pooled slot, which keeps the storage for later paths.
  TweenHandle Path(Transform& transform, std::span<const Vec3> points, float duration,
                   const PathTweenDef& def = {});
  /// `Path` with the points written in place: `Path(t, {{1, 0, 0}, {1, 0, 4}}, 2)`.
  TweenHandle Path(Transform& transform, std::initializer_list<Vec3> points, float duration,
                   const PathTweenDef& def = {}) {
    return Path(transform, std::span<const Vec3>(points.begin(), points.size()), duration, def);
  }
  /// World position to `end` with the ease, plus `jumps` vertical arcs `height` high, evenly in time.
  TweenHandle Jump(Transform& transform, const Vec3& end, float height, int jumps, float duration);
  /// Local position to `end` with `jumps` arcs `height` high.
  TweenHandle LocalJump(Transform& transform, const Vec3& end, float height, int jumps, float duration);

  // Plain values through a getter and a setter: float, int, Vec2, Vec3 or Color (the getter's type).
  // Getter and setter each capture at most 48 bytes (a pointer or a Ref, not a container).

  /// Tweens the value `getter` reads (at the start) to `end`, writing it through `setter`.
  template <typename Getter, typename Setter>
  TweenHandle To(const TweenTarget& target, Getter getter, Setter setter,
                 const std::decay_t<std::invoke_result_t<Getter&>>& end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(detail::IsTweenValue<T>, "a tweened value is a float, int, Vec2, Vec3 or Color");
    InlineFunction<Vec4()> read = [get = std::move(getter)]() mutable { return detail::Pack(get()); };
    InlineFunction<void(const Vec4&)> write = [set = std::move(setter)](const Vec4& value) mutable {
      set(detail::Unpack<T>(value));
    };
    return CreateValue(target, detail::ValueTypeOf<T>(), std::move(read), std::move(write), detail::Pack(end),
                       duration);
  }
  /// An anonymous value tween (no kill-by-target, no guard).
  template <typename Getter, typename Setter>
  TweenHandle To(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& end,
                 float duration) {
    return To(TweenTarget{}, std::move(getter), std::move(setter), end, duration);
  }

  // Sequences.

  /// An empty sequence (linear ease), to be filled before its first update.
  SequenceHandle CreateSequence();

  // Control of many tweens.

  /// Kills every tween known by `key` (nested ones included); with `complete`, top-level ones first
  /// jump to their end and fire `OnComplete`. Returns how many were killed.
  int KillTarget(const void* key, bool complete = false);
  /// Kills every tween on `transform`.
  int KillTarget(const Transform& transform, bool complete = false) {
    return KillTarget(static_cast<const void*>(&transform), complete);
  }
  /// Kills every tween; with `complete`, each first jumps to its end and fires `OnComplete`.
  /// Tweens that those callbacks create live on. Returns how many were killed.
  int KillAll(bool complete = false);
  /// True when a playing tween is known by `key`.
  bool IsTweening(const void* key) const;
  /// True when a playing tween is on `transform`.
  bool IsTweening(const Transform& transform) const {
    return IsTweening(static_cast<const void*>(&transform));
  }
  /// Number of tweens alive, nested ones and callback items included.
  int ActiveCount() const;

  /// Scale of every tween clock on top of game or real time (default 1; never negative).
  float TimeScale() const { return timeScale; }
  /// Sets the scale of every tween clock (the game's `TimeReset` puts it back to 1).
  void SetTimeScale(float scale);

  // Frame loop.

  /// Advances fixed-update tweens by the fixed step.
  void OnFixedStep(const Time& time) override;
  /// Advances normal tweens by the frame's game delta, then real-time tweens by the real delta.
  void OnAfterUpdate(const Time& time) override;
  /// One update pass: admits new tweens, then advances those of `mode` by `deltaSeconds` × `TimeScale()`.
  void Update(UpdateMode mode, float deltaSeconds);

 private:
  template <typename>
  friend class TweenControl;
  friend class TweenHandle;
  friend class SequenceHandle;

  std::uint32_t CreateSlot(detail::TweenKind kind);
  TweenHandle CreateTransform(detail::TweenKind kind, detail::Channel channel, Transform& transform,
                              const Vec4& end, float duration, std::uint8_t variant = 0);
  TweenHandle CreateValue(const TweenTarget& target, detail::ValueType type, InlineFunction<Vec4()> getter,
                          InlineFunction<void(const Vec4&)> setter, const Vec4& end, float duration);
  TweenHandle CreatePunch(detail::TweenKind kind, detail::Channel channel, Transform& transform,
                          const Vec3& amount, float duration, int vibrato, float shape, bool fadeOut);
  TweenHandle CreateRotation(detail::Channel channel, Transform& transform, const Vec3& end, float duration,
                             RotateMode mode);
  void SetGuard(std::uint32_t index, const TweenTarget& target);
  static void Unlist(detail::TweenCore& core);
  void AdmitPending();
  void RunList(UpdateMode mode, float dt);
  /// The live slot a handle names, or nullptr.
  detail::TweenCore* Resolve(std::uint32_t index, std::uint32_t generation) {
    return pool.IsLive(index, generation) ? &pool.Core(index) : nullptr;
  }
  bool IsRootPlaying(std::uint32_t index) const;

  detail::TweenPool pool;
  detail::TweenRunner runner{pool};
  detail::SequencePlayer sequences{pool, runner};
  std::vector<std::uint32_t> pending;
  std::vector<std::uint32_t> active[3];
  float timeScale = 1.0f;
  std::uint64_t nextSerial = 1;
  bool updating = false;
};

}  // namespace sa
