/*
 * Configures and queries tweens through handles that hold only an engine pointer, a slot index and
 * a generation. Each method first resolves these to a live slot and falls back to a neutral result
 * when that fails. The two queries branch on whether the tween has started: after that they use
 * the values stored in the slot, before it they work from the object's current transform.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/detail/TweenValues.h"

namespace sa {

namespace flag = detail::flag;

TweenHandle TweenHandle::SetLookAt(float lookAhead, const Vec3& up) const {
  detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core) return *this;
  SA_ASSERT(core->kind == detail::TweenKind::Path, "SetLookAt is for path tweens");
  core->flags |= flag::LookAlong;
  detail::TweenExtra& extra = engine->pool.Extra(index);
  extra.lookAhead = std::clamp(lookAhead, PathLookAheadMinimum, 1.0f);
  extra.up = up;
  return *this;
}

float TweenHandle::PathLength() const {
  const detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core || core->kind != detail::TweenKind::Path) return 0;
  const detail::TweenExtra& extra = engine->pool.Extra(index);
  if (core->flags & flag::Started) return extra.path.Length();
  GameObject* object = nullptr;
  if (engine->runner.ResolveGuard(*core, object) == detail::GuardState::Dead || !object) return 0;
  // Not started yet: measure the path it would build now (a query, so allocating here is fine).
  const Transform& transform = object->GetTransform();
  const Vec3 start =
      core->channel == detail::Channel::Position ? transform.Position() : transform.LocalPosition();
  // Works on a copy, so that adding the start to relative points leaves the slot's own points
  // unshifted.
  std::vector<Vec3> points = extra.pathPoints;
  if (core->flags & flag::Relative) {
    for (Vec3& point : points) point += start;
  }
  PathCurve curve;
  curve.Build(start, points, extra.pathType, extra.count);
  return curve.Length();
}

std::optional<Vec3> TweenHandle::MoveValueAfter(float seconds) const {
  const detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core || (core->flags & flag::InSequence)) return std::nullopt;
  if (core->kind != detail::TweenKind::Vector && core->kind != detail::TweenKind::Axis) return std::nullopt;
  GameObject* object = nullptr;
  if (engine->runner.ResolveGuard(*core, object) == detail::GuardState::Dead || !object) return std::nullopt;
  const Vec3 now = detail::values::ReadVector(object->GetTransform(), core->channel);
  // Paused or switched off, it writes nothing until something changes it.
  if ((core->flags & flag::Paused) || !object->IsActiveInHierarchy()) return now;
  const bool axis = core->kind == detail::TweenKind::Axis;
  const int component = axis ? core->variant : 0;
  Vec3 from;
  Vec3 to;
  float duration = core->duration;
  float played = 0;
  if (core->flags & flag::Started) {
    // An axis tween drives one component; the other two get the same value in `from` and `to`, so
    // the blend below returns them as they are now.
    from = axis ? now : Vec3(core->a);
    to = axis ? now : Vec3(core->b);
    if (axis) {
      from[component] = core->a.x;
      to[component] = core->b.x;
    }
    // Time since the first loop began: 2 completed loops of 1.5 s plus a position of 0.5 s give
    // 3.5 s.
    played = static_cast<float>(core->completedLoops) * duration + core->position;
  } else {
    // It reads its start when its delay ends; standing still until then, the object's value now
    // is what it will read.
    const bool relative = core->flags & flag::Relative;
    from = now;
    to = now;
    if (axis) {
      to[component] = relative ? now[component] + core->b.x : core->b.x;
    } else {
      to = relative ? now + Vec3(core->b) : Vec3(core->b);
    }
    const float delay = (core->flags & flag::InDelay) ? core->delayLeft : 0.0f;
    if (seconds < delay) return now;
    seconds -= delay;
    // Until the start, a speed-based tween's `duration` is still units per second: 10 units at 5
    // per second take 2 s.
    if (core->flags & flag::SpeedBased)
      duration = core->duration > 0 ? glm::length(to - from) / core->duration : 0;
  }
  const float time = played + std::max(0.0f, seconds);
  int loop = 0;
  float u = 1;
  if (duration > 0) {
    // The cap keeps the cast to `int` in range for very long times or tiny durations.
    const float passed = std::min(1.0e9f, time / duration);
    loop = static_cast<int>(passed);
    u = passed - static_cast<float>(loop);
  }
  // Past the last loop the value rests at that loop's end: with 3 loops of 2 s, 7 s gives loop 3,
  // which becomes loop 2 with `u` 1. A negative `loops` never ends this way.
  if (duration <= 0 || (core->loops >= 0 && loop >= core->loops)) {
    loop = std::max(0, core->loops - 1);
    u = 1;
  }
  const bool backward = core->loopType == LoopType::Yoyo && (loop & 1);
  if (backward) u = 1 - u;
  const float eased = ease::Evaluate(core->ease, u, core->easeParams);
  const float added = core->loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  // Incremental loops shift by the whole change per finished loop: from 0 to 10, halfway through
  // loop 2, gives 5 + 20 = 25.
  return from * (1 - eased) + to * eased + (to - from) * added;
}

}  // namespace sa
