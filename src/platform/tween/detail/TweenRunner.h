#pragma once
// Internal to the tween engine: the clock of one tween (delay, loops, completion, callbacks).
#include <cstdint>

#include "platform/scene/GameObject.h"
#include "platform/tween/detail/TweenPool.h"

namespace sa::detail {

class SequencePlayer;

/// Whether a tween's guard lets it run this update.
enum class GuardState : std::uint8_t { Ready, Inactive, Dead };

/// Moves tweens along their time: delays, start values, loops, completion and callbacks.
///
/// Re-entrancy: every callback may create, kill or complete tweens, including the running one.
/// Slots never move (paged pool) and are released only by the engine's update passes, never while
/// a callback of theirs can run; so after each callback the runner only re-checks the slot's state.
class TweenRunner {
 public:
  explicit TweenRunner(TweenPool& pool) : pool(pool) {}
  void SetSequencePlayer(SequencePlayer& player) { sequences = &player; }

  /// Resolves the guard: `object` receives its game object when there is one (else nullptr).
  GuardState ResolveGuard(const TweenCore& core, GameObject*& object) const;

  /// Advances a top-level tween by `dt` seconds of its clock (it is live, playing, not complete).
  void Advance(std::uint32_t index, float dt);
  /// The bulk of every frame, done inline: a started Vec3 move of a transform that stays inside
  /// its loop this step, with no delay and no OnUpdate. Returns false, having changed nothing,
  /// when `Advance` must handle the step. Computes exactly what `Advance` would.
  bool AdvanceQuick(TweenCore& core, float dt) const;
  /// Puts a sequence's child at `localTime` (its delay included) of its own span.
  void Place(std::uint32_t index, float localTime, bool fireCallbacks);
  /// Captures the start values (after the delay) and fixes a speed-based duration.
  void Start(std::uint32_t index, GameObject* object);
  /// Writes the value for the tween's current loop and position.
  void Apply(std::uint32_t index, GameObject* object);

  /// Marks the tween complete, fires `OnComplete` and kills it when it auto-kills.
  void Finish(std::uint32_t index);
  /// Fires `OnComplete` (a callback item's callback), keeping it for a later restart.
  void FireComplete(std::uint32_t index);
  /// Fires `OnUpdate` when set.
  void FireUpdate(std::uint32_t index);

  /// Jumps a top-level tween to its end and finishes it (`Complete()`); inner callbacks stay silent.
  void CompleteNow(std::uint32_t index);
  /// Sends a top-level tween back to its start and plays it again (`Restart()`).
  void Rewind(std::uint32_t index);
  /// Kills the tween (and a sequence's children): handles test false at once, storage is released
  /// by the engine's next update pass.
  void Kill(std::uint32_t index);
  /// Returns a killed tween's slot (and a sequence's children) to the pool.
  void Release(std::uint32_t index);

  /// True when the tween's last loop has reached its end.
  static bool AtEnd(const TweenCore& core) {
    return core.loops >= 0 && core.completedLoops >= core.loops - 1 && core.position >= core.duration;
  }

 private:
  void SetLoopTime(TweenCore& core, float time) const;

  TweenPool& pool;
  SequencePlayer* sequences = nullptr;
};

inline float QuickEase(Ease ease, float u, const EaseParams& params) {
  // The same expressions as ease::Evaluate, for the curves most tweens use.
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::OutQuad:
      return u * (2 - u);
    case Ease::InQuad:
      return u * u;
    default:
      return ease::Evaluate(ease, u, params);
  }
}

inline bool TweenRunner::AdvanceQuick(TweenCore& core, float dt) const {
  if (core.kind != TweenKind::Vector ||
      (core.flags & (flag::Started | flag::InDelay | flag::OnUpdateSet)) != flag::Started) {
    return false;
  }
  Object* guard = core.guardTable->Get(core.guardId);
  if (!guard) return false;
  GameObject* object = static_cast<GameObject*>(guard);
  if (!object->IsActiveInHierarchy()) return true;  // holds, as `Advance` does
  const float position = core.position + dt;
  if (!(position < core.duration)) return false;
  core.position = position;
  float u = position / core.duration;
  float added = 0;
  if (core.loopType != LoopType::Restart) {
    if (core.loopType == LoopType::Yoyo && (core.completedLoops & 1)) u = 1 - u;
    if (core.loopType == LoopType::Incremental) added = static_cast<float>(core.completedLoops);
  }
  const float eased = QuickEase(core.ease, u, core.easeParams);
  const Vec3 from(core.a);
  const Vec3 to(core.b);
  const Vec3 value = from * (1 - eased) + to * eased + (to - from) * added;
  Transform& transform = object->GetTransform();
  switch (core.channel) {
    case Channel::Position:
      transform.SetPosition(value);
      break;
    case Channel::LocalPosition:
      transform.SetLocalPosition(value);
      break;
    default:
      transform.SetLocalScale(value);
      break;
  }
  return true;
}

}  // namespace sa::detail
