/*
 * Builds tweens in pooled slots, advances them on three clocks and ends them by key or all
 * together. A factory fills a slot's core, puts side data the core has no room for in the slot's
 * extra, and returns a handle holding index and generation. New slots wait in `pending`; each
 * `Update` first admits them to the list of their clock, then runs one list. Ending a tween marks
 * its slot, and the pass that meets a slot no longer live releases it. Calls that act on a key
 * scan the pool instead of the lists, so they also find pending and nested tweens.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sa {

using detail::Channel;
using detail::SlotState;
using detail::TweenCore;
using detail::TweenKind;
namespace flag = detail::flag;

// The runner needs the sequence player before the first pass, because sequences share the slots
// and lists of ordinary tweens.
TweenEngine::TweenEngine() { runner.SetSequencePlayer(sequences); }

TweenEngine::~TweenEngine() = default;

// The slot goes into `pending` instead of a clock list, so a callback can create tweens while a
// list is being compacted. The caller still has to fill in the end, duration, guard and key that
// its kind needs.
std::uint32_t TweenEngine::CreateSlot(TweenKind kind) {
  const std::uint32_t index = pool.Allocate();
  TweenCore& core = pool.Core(index);
  core.kind = kind;
  core.flags = flag::AutoKill;
  // Slots are reused, so an index says nothing about age. The growing serial does, and the kill
  // calls rely on it to spare tweens made while they run.
  core.serial = nextSerial++;
  // Set for as long as the index sits in `pending` or in a clock list. Moving between the two
  // leaves it set.
  core.flags |= flag::Listed;
  pending.push_back(index);
  return index;
}

// Stores the guard as table and id, so a destroyed object shows up as a failed lookup and not as a
// dangling pointer. Without a guard the table stays null, which switches the lifetime check off;
// the key is set either way.
void TweenEngine::SetGuard(std::uint32_t index, const TweenTarget& target) {
  TweenCore& core = pool.Core(index);
  const Object* guard = target.guard.Get();
  core.guardTable = guard ? guard->Table() : nullptr;
  core.guardId = guard ? guard->Handle() : HandleId{};
  core.guardIsComponent = guard && target.guardIsComponent;
  pool.SetKey(index, target.key);
}

// Shared end of the transform factories. `end` is packed by kind: a vector or point in xyz, a
// quaternion in xyzw, or a single axis value in x with `variant` naming the axis.
TweenHandle TweenEngine::CreateTransform(TweenKind kind, Channel channel, Transform& transform,
                                         const Vec4& end, float duration, std::uint8_t variant) {
  SA_ASSERT(duration >= 0, "tween duration (or speed) must not be negative");
  const std::uint32_t index = CreateSlot(kind);
  TweenCore& core = pool.Core(index);
  core.channel = channel;
  core.variant = variant;
  core.b = end;
  // If the assertion does not stop a negative duration, it is stored as 0.
  core.duration = std::max(0.0f, duration);
  // Guarded by the owning object directly: cheaper than going through a TweenTarget's Ref.
  const GameObject& owner = transform.Owner();
  core.guardTable = owner.Table();
  core.guardId = owner.Handle();
  // The key is the transform's address, used for matching in `KillTarget` and `IsTweening`;
  // lifetime is watched through the owner above.
  pool.SetKey(index, &transform);
  return TweenHandle(this, index, core.generation);
}

TweenHandle TweenEngine::Move(Transform& t, const Vec3& end, float duration) {
  return CreateTransform(TweenKind::Vector, Channel::Position, t, Vec4(end, 0), duration);
}
// The value travels in x whichever axis is meant. The last argument selects the axis: 0 for X, 1
// for Y, 2 for Z.
TweenHandle TweenEngine::MoveX(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::Position, t, Vec4(end, 0, 0, 0), duration, 0);
}
TweenHandle TweenEngine::MoveY(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::Position, t, Vec4(end, 0, 0, 0), duration, 1);
}
TweenHandle TweenEngine::MoveZ(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::Position, t, Vec4(end, 0, 0, 0), duration, 2);
}
TweenHandle TweenEngine::LocalMove(Transform& t, const Vec3& end, float duration) {
  return CreateTransform(TweenKind::Vector, Channel::LocalPosition, t, Vec4(end, 0), duration);
}
TweenHandle TweenEngine::LocalMoveX(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::LocalPosition, t, Vec4(end, 0, 0, 0), duration, 0);
}
TweenHandle TweenEngine::LocalMoveY(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::LocalPosition, t, Vec4(end, 0, 0, 0), duration, 1);
}
TweenHandle TweenEngine::LocalMoveZ(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::LocalPosition, t, Vec4(end, 0, 0, 0), duration, 2);
}

// Picks the tween kind from the mode. The two axis-add modes share one kind and differ by the
// `WorldAxes` flag. A value outside the enumeration creates no slot and yields an invalid handle.
TweenHandle TweenEngine::CreateRotation(Channel channel, Transform& t, const Vec3& end, float duration,
                                        RotateMode mode) {
  switch (mode) {
    case RotateMode::Fast:
      // Variant 1 tells these three angles apart from the four quaternion components that
      // `RotateQuaternion` passes under the same kind.
      return CreateTransform(TweenKind::Rotation, channel, t, Vec4(end, 0), duration, 1);
    case RotateMode::FastBeyond360:
      return CreateTransform(TweenKind::EulerLerp, channel, t, Vec4(end, 0), duration);
    case RotateMode::LocalAxisAdd:
    case RotateMode::WorldAxisAdd: {
      TweenHandle handle = CreateTransform(TweenKind::AxisAdd, channel, t, Vec4(end, 0), duration);
      if (mode == RotateMode::WorldAxisAdd) pool.Core(handle.index).flags |= flag::WorldAxes;
      return handle;
    }
  }
  return {};
}

TweenHandle TweenEngine::Rotate(Transform& t, const Vec3& end, float duration, RotateMode mode) {
  return CreateRotation(Channel::Rotation, t, end, duration, mode);
}
TweenHandle TweenEngine::LocalRotate(Transform& t, const Vec3& end, float duration, RotateMode mode) {
  return CreateRotation(Channel::LocalRotation, t, end, duration, mode);
}
TweenHandle TweenEngine::RotateQuaternion(Transform& t, const Quat& end, float duration) {
  return CreateTransform(TweenKind::Rotation, Channel::Rotation, t, Vec4(end.x, end.y, end.z, end.w),
                         duration);
}
TweenHandle TweenEngine::LocalRotateQuaternion(Transform& t, const Quat& end, float duration) {
  return CreateTransform(TweenKind::Rotation, Channel::LocalRotation, t, Vec4(end.x, end.y, end.z, end.w),
                         duration);
}
TweenHandle TweenEngine::LookAt(Transform& t, const Vec3& point, float duration, const Vec3& up) {
  TweenHandle handle = CreateTransform(TweenKind::LookAt, Channel::Rotation, t, Vec4(point, 0), duration);
  // The core's end value already holds the point, so the up vector goes to the extra.
  pool.Extra(handle.index).up = up;
  return handle;
}

TweenHandle TweenEngine::Scale(Transform& t, const Vec3& end, float duration) {
  return CreateTransform(TweenKind::Vector, Channel::LocalScale, t, Vec4(end, 0), duration);
}
TweenHandle TweenEngine::Scale(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Vector, Channel::LocalScale, t, Vec4(end, end, end, 0), duration);
}
TweenHandle TweenEngine::ScaleX(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::LocalScale, t, Vec4(end, 0, 0, 0), duration, 0);
}
TweenHandle TweenEngine::ScaleY(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::LocalScale, t, Vec4(end, 0, 0, 0), duration, 1);
}
TweenHandle TweenEngine::ScaleZ(Transform& t, float end, float duration) {
  return CreateTransform(TweenKind::Axis, Channel::LocalScale, t, Vec4(end, 0, 0, 0), duration, 2);
}

// Serves punches and shakes alike. `shape` carries elasticity from 0 to 1 for a punch and
// randomness from 0 to 180 for a shake, so the kind decides how it must be read.
TweenHandle TweenEngine::CreatePunch(TweenKind kind, Channel channel, Transform& t, const Vec3& amount,
                                     float duration, int vibrato, float shape, bool fadeOut) {
  SA_ASSERT(vibrato >= 0, "vibrato must not be negative");
  TweenHandle handle = CreateTransform(kind, channel, t, Vec4(amount, 0), duration);
  detail::TweenExtra& extra = pool.Extra(handle.index);
  extra.count = vibrato;
  extra.shape = shape;
  if (fadeOut) pool.Core(handle.index).flags |= flag::FadeOut;
  return handle;
}

// Elasticity is clamped before it is stored, so 1.5 counts as 1. Punches pass false for `fadeOut`,
// which belongs to shakes.
TweenHandle TweenEngine::PunchPosition(Transform& t, const Vec3& punch, float duration, const PunchDef& def) {
  return CreatePunch(TweenKind::Punch, Channel::LocalPosition, t, punch, duration, def.vibrato,
                     std::clamp(def.elasticity, 0.0f, 1.0f), false);
}
TweenHandle TweenEngine::PunchRotation(Transform& t, const Vec3& punch, float duration, const PunchDef& def) {
  return CreatePunch(TweenKind::Punch, Channel::LocalRotation, t, punch, duration, def.vibrato,
                     std::clamp(def.elasticity, 0.0f, 1.0f), false);
}
TweenHandle TweenEngine::PunchScale(Transform& t, const Vec3& punch, float duration, const PunchDef& def) {
  return CreatePunch(TweenKind::Punch, Channel::LocalScale, t, punch, duration, def.vibrato,
                     std::clamp(def.elasticity, 0.0f, 1.0f), false);
}
TweenHandle TweenEngine::ShakePosition(Transform& t, float duration, const Vec3& strength,
                                       const ShakeDef& def) {
  return CreatePunch(TweenKind::Shake, Channel::LocalPosition, t, strength, duration, def.vibrato,
                     std::clamp(def.randomness, 0.0f, 180.0f), def.fadeOut);
}
TweenHandle TweenEngine::ShakeRotation(Transform& t, float duration, const Vec3& strength,
                                       const ShakeDef& def) {
  return CreatePunch(TweenKind::Shake, Channel::LocalRotation, t, strength, duration, def.vibrato,
                     std::clamp(def.randomness, 0.0f, 180.0f), def.fadeOut);
}

// The points are copied into the slot, so the caller's span need not outlive the call. They
// exclude the start point, which `PathCurve::Build` takes separately, and the packed end stays
// zero because the list itself holds the destination.
TweenHandle TweenEngine::Path(Transform& t, std::span<const Vec3> points, float duration,
                              const PathTweenDef& def) {
  SA_ASSERT(def.resolution >= 1, "path resolution must be at least 1");
  const Channel channel = def.mode == PathMode::World ? Channel::Position : Channel::LocalPosition;
  TweenHandle handle = CreateTransform(TweenKind::Path, channel, t, Vec4(0), duration);
  detail::TweenExtra& extra = pool.Extra(handle.index);
  extra.pathPoints.assign(points.begin(), points.end());
  extra.pathType = def.type;
  extra.count = std::max(1, def.resolution);
  return handle;
}

TweenHandle TweenEngine::Jump(Transform& t, const Vec3& end, float height, int jumps, float duration) {
  SA_ASSERT(jumps >= 1, "a jump tween makes at least one jump");
  TweenHandle handle = CreateTransform(TweenKind::Jump, Channel::Position, t, Vec4(end, 0), duration);
  pool.Extra(handle.index).shape = height;
  // Height and number of jumps reuse the general `shape` and `count` fields. A count of 0 is
  // stored as 1.
  pool.Extra(handle.index).count = std::max(1, jumps);
  return handle;
}

TweenHandle TweenEngine::LocalJump(Transform& t, const Vec3& end, float height, int jumps, float duration) {
  SA_ASSERT(jumps >= 1, "a jump tween makes at least one jump");
  TweenHandle handle = CreateTransform(TweenKind::Jump, Channel::LocalPosition, t, Vec4(end, 0), duration);
  pool.Extra(handle.index).shape = height;
  pool.Extra(handle.index).count = std::max(1, jumps);
  return handle;
}

// Animates a value through callbacks that exchange a `Vec4` whatever the value type, which is kept
// in `variant`. Guard and key come from `target`, as there is no transform to take them from.
TweenHandle TweenEngine::CreateValue(const TweenTarget& target, detail::ValueType type,
                                     InlineFunction<Vec4()> getter, InlineFunction<void(const Vec4&)> setter,
                                     const Vec4& end, float duration) {
  SA_ASSERT(duration >= 0, "tween duration (or speed) must not be negative");
  const std::uint32_t index = CreateSlot(TweenKind::Value);
  TweenCore& core = pool.Core(index);
  core.variant = static_cast<std::uint8_t>(type);
  core.b = end;
  core.duration = std::max(0.0f, duration);
  detail::TweenExtra& extra = pool.Extra(index);
  // `InlineFunction` cannot be copied, so the callbacks are moved into the slot.
  extra.getter = std::move(getter);
  extra.setter = std::move(setter);
  SetGuard(index, target);
  return TweenHandle(this, index, core.generation);
}

SequenceHandle TweenEngine::CreateSequence() {
  const std::uint32_t index = CreateSlot(TweenKind::Sequence);
  TweenCore& core = pool.Core(index);
  // A curve here would bend the whole timeline: with `OutQuad`, half the time would already stand
  // at 0.75 of it.
  core.ease = Ease::Linear;
  return SequenceHandle(this, index, core.generation);
}

// Clears the mark only. The caller must drop the index from its list itself, as the loops below do
// by clearing or compacting.
void TweenEngine::Unlist(TweenCore& core) { core.flags &= static_cast<std::uint16_t>(~flag::Listed); }

// Runs before each pass, whatever its clock, and keeps creation order. A real-time tween made by a
// callback of the normal pass is therefore admitted, and first advanced, in the real-time pass of
// the same frame.
void TweenEngine::AdmitPending() {
  for (const std::uint32_t index : pending) {
    TweenCore& core = pool.Core(index);
    if (core.flags & flag::InSequence) {
      // A nested tween belongs to its sequence, which drives and releases it.
      Unlist(core);
      continue;
    }
    // Ended before its first pass. It was never in a clock list, so `RunList` would not meet it
    // and the slot has to be released here.
    if (core.state != SlotState::Live) {
      Unlist(core);
      runner.Release(index);
      continue;
    }
    // The clock is read here and not at creation, so a `SetUpdate` call made in between still
    // counts.
    active[static_cast<int>(core.mode)].push_back(index);
  }
  pending.clear();
}

// Advances one clock's tweens by `dt`. `kept` never passes `read`, so writing back overwrites
// entries already visited: from 4, 7, 9 with 7 ended, 9 moves to position 1 and the list shrinks
// to two.
void TweenEngine::RunList(UpdateMode mode, float dt) {
  std::vector<std::uint32_t>& list = active[static_cast<int>(mode)];
  // Compacted in place, in creation order; callbacks only flag slots (kills) or append to
  // `pending` (new tweens, clock changes), so the list itself never changes under the loop.
  std::size_t kept = 0;
  const std::size_t count = list.size();
  for (std::size_t read = 0; read < count; ++read) {
    const std::uint32_t index = list[read];
    // This reference is used again after callbacks that may create tweens, so the pool must keep
    // cores in place when it grows.
    TweenCore& core = pool.Core(index);
    if (core.state != SlotState::Live) {
      Unlist(core);
      runner.Release(index);
      continue;
    }
    if (core.flags & flag::InSequence) {
      Unlist(core);
      continue;
    }
    // The clock was changed after admission. The tween skips this pass and moves over at the next
    // `Update`; one switched from normal to real time still advances this frame.
    if (core.mode != mode) {
      pending.push_back(index);
      continue;
    }
    list[kept++] = index;
    if (core.flags & (flag::Paused | flag::Complete)) {
      // A held tween does not advance, but it still dies with its target instead of lingering.
      if (core.guardTable && !core.guardTable->Get(core.guardId)) runner.Kill(index);
    } else if (!runner.AdvanceQuick(core, dt)) {
      runner.Advance(index, dt);
    }
    // Catches a tween that ended during its own step. One ended by another tween's callback is
    // released when the loop reaches it, or in the next pass if it was already visited.
    if (core.state != SlotState::Live) {
      // Nothing of this tween runs any more, so its slot can go back at once.
      --kept;
      Unlist(core);
      runner.Release(index);
    }
  }
  list.resize(kept);
}

// The engine's scale applies to each clock, on top of the game scale already in the normal delta.
// With a 0.02 s frame and both scales at 0.5, normal tweens advance 0.005 s and real-time ones
// 0.01 s.
void TweenEngine::Update(UpdateMode mode, float deltaSeconds) {
  // A callback must not start a pass, since that would compact a list the outer loop is still
  // walking.
  SA_ASSERT(!updating, "tween update passes do not nest");
  updating = true;
  AdmitPending();
  RunList(mode, deltaSeconds * timeScale);
  updating = false;
}

void TweenEngine::OnFixedStep(const Time& time) { Update(UpdateMode::Fixed, time.FixedDeltaTime()); }

// With game time held at scale 0, the first pass advances by nothing while the second keeps
// moving.
void TweenEngine::OnAfterUpdate(const Time& time) {
  Update(UpdateMode::Normal, time.DeltaTime());
  Update(UpdateMode::RealTime, time.UnscaledDeltaTime());
}

// Returns the number of tweens killed, nested ones included. A nested tween is killed without
// being completed first, because its sequence drives it.
int TweenEngine::KillTarget(const void* key, bool complete) {
  // Slots without a target can hold a null key, and a null argument would match them.
  if (!key) return 0;
  // Tweens made by the completion callbacks below are newer than `before` and survive.
  const std::uint64_t before = nextSerial;
  int killed = 0;
  // Capacity is read again on each turn because completion callbacks may grow the pool. With
  // `before` at 12, serials up to 11 are killed, and a new tween with 12 is skipped even in a slot
  // still ahead.
  for (std::uint32_t index = 0; index < pool.Capacity(); ++index) {
    if (pool.Key(index) != key) continue;
    TweenCore& core = pool.Core(index);
    if (core.state != SlotState::Live || core.serial >= before) continue;
    if (complete && !(core.flags & flag::InSequence)) runner.CompleteNow(index);
    // Still needed after completion, since a tween with auto-kill off outlives its end.
    runner.Kill(index);
    ++killed;
  }
  return killed;
}

// Skips nested tweens because they die with their sequence, so a sequence of three tweens counts
// as one.
int TweenEngine::KillAll(bool complete) {
  const std::uint64_t before = nextSerial;
  int killed = 0;
  for (std::uint32_t index = 0; index < pool.Capacity(); ++index) {
    TweenCore& core = pool.Core(index);
    if (core.state != SlotState::Live || core.serial >= before || (core.flags & flag::InSequence)) continue;
    if (complete) runner.CompleteNow(index);
    runner.Kill(index);
    ++killed;
  }
  return killed;
}

// Climbs the parent links to the outermost sequence. A slot that is not live on the way gives
// false; the paused and complete flags count at the root alone, so a tween in a paused sequence is
// not playing whatever its own flags say.
bool TweenEngine::IsRootPlaying(std::uint32_t index) const {
  while (true) {
    const TweenCore& core = pool.Core(index);
    if (core.state != SlotState::Live) return false;
    const std::uint32_t parent = pool.Links(index).parent;
    if (parent == detail::NoTween) return !(core.flags & (flag::Paused | flag::Complete));
    index = parent;
  }
}

// Paused tweens and completed ones kept alive do not count, although `KillTarget` would still find
// them.
bool TweenEngine::IsTweening(const void* key) const {
  if (!key) return false;
  for (std::uint32_t index = 0; index < pool.Capacity(); ++index) {
    if (pool.Key(index) == key && IsRootPlaying(index)) return true;
  }
  return false;
}

// Counts live slots by scanning the pool, so paused, pending, kept and nested tweens are included:
// a sequence of three tweens adds four.
int TweenEngine::ActiveCount() const {
  int count = 0;
  for (std::uint32_t index = 0; index < pool.Capacity(); ++index) {
    if (pool.Core(index).state == SlotState::Live) ++count;
  }
  return count;
}

// Takes effect from the next pass, because a running one has already computed its delta. A scale
// of 0 holds tweens on all clocks, real time included.
void TweenEngine::SetTimeScale(float scale) {
  SA_ASSERT(scale >= 0, "tween time scale must not be negative");
  timeScale = std::max(0.0f, scale);
}

}  // namespace sa
