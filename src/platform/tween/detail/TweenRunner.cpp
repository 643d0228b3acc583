#include "platform/tween/detail/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/detail/SequencePlayer.h"
#include "platform/tween/detail/TweenValues.h"

namespace sa::detail {

GuardState TweenRunner::ResolveGuard(const TweenCore& core, GameObject*& object) const {
  object = nullptr;
  if (!core.guardTable) return GuardState::Ready;
  Object* guard = core.guardTable->Get(core.guardId);
  if (!guard) return GuardState::Dead;
  object = core.guardIsComponent ? &static_cast<Component*>(guard)->GetGameObject()
                                 : static_cast<GameObject*>(guard);
  return object->IsActiveInHierarchy() ? GuardState::Ready : GuardState::Inactive;
}

void TweenRunner::Start(std::uint32_t index, GameObject* object) {
  TweenCore& core = pool.Core(index);
  core.flags |= flag::Started;
  if (core.kind == TweenKind::Sequence) {
    core.flags |= flag::LoopFresh;
    return;
  }
  if (core.kind == TweenKind::Callback) return;
  TweenExtra& extra = pool.Extra(index);
  values::Capture(core, extra, object);
  if (core.flags & flag::SpeedBased) {
    const float speed = core.duration;
    core.duration = speed > 0 ? values::Distance(core, extra) / speed : 0.0f;
  }
}

void TweenRunner::Apply(std::uint32_t index, GameObject* object) {
  TweenCore& core = pool.Core(index);
  const bool backward = core.loopType == LoopType::Yoyo && (core.completedLoops & 1);
  float u = core.duration > 0 ? std::min(1.0f, core.position / core.duration) : 1.0f;
  if (backward) u = 1 - u;
  const float eased = ease::Evaluate(core.ease, u, core.easeParams);
  const int loopsAdded = core.loopType == LoopType::Incremental ? core.completedLoops : 0;
  values::Apply(core, pool.Extra(index), object, u, eased, loopsAdded, backward);
}

void TweenRunner::Advance(std::uint32_t index, float dt) {
  TweenCore& core = pool.Core(index);
  GameObject* object = nullptr;
  switch (ResolveGuard(core, object)) {
    case GuardState::Dead:
      Kill(index);
      return;
    case GuardState::Inactive:
      return;
    case GuardState::Ready:
      break;
  }
  if (core.flags & flag::InDelay) {
    core.delayLeft -= dt;
    if (core.delayLeft > 0) return;
    // The part of this step beyond the delay already counts as play time.
    dt = -core.delayLeft;
    core.delayLeft = 0;
    core.flags &= static_cast<std::uint16_t>(~flag::InDelay);
  }
  if (!(core.flags & flag::Started)) {
    Start(index, object);
    if (core.state != SlotState::Live) return;
  }
  if (core.kind == TweenKind::Sequence) {
    sequences->Advance(index, dt);
    return;
  }
  core.position += dt;
  if (core.position >= core.duration) {
    if (core.duration <= 0) {
      // Nothing to play: a finite tween ends at once, an endless one sits at its end.
      core.position = core.duration;
      if (core.loops >= 0) core.completedLoops = std::max(0, core.loops - 1);
    } else {
      // Bounded so an absurdly short loop cannot overflow the count in one long step.
      const int passed = static_cast<int>(std::min(1.0e9f, core.position / core.duration));
      if (core.loops >= 0 && core.completedLoops + passed >= core.loops) {
        core.completedLoops = core.loops - 1;
        core.position = core.duration;
      } else {
        core.completedLoops += passed;
        core.position = std::clamp(core.position - static_cast<float>(passed) * core.duration, 0.0f,
                                   std::nextafter(core.duration, 0.0f));
      }
    }
  }
  Apply(index, object);
  if (core.flags & flag::OnUpdateSet) {
    FireUpdate(index);
    if (core.state != SlotState::Live) return;
  }
  if (AtEnd(core) && !(core.flags & flag::Complete)) Finish(index);
}

void TweenRunner::SetLoopTime(TweenCore& core, float time) const {
  const int loops = std::max(1, core.loops);
  if (core.duration <= 0) {
    core.completedLoops = loops - 1;
    core.position = core.duration;
    return;
  }
  if (time >= core.duration * static_cast<float>(loops)) {
    core.completedLoops = loops - 1;
    core.position = core.duration;
  } else {
    const int loop = std::min(loops - 1, static_cast<int>(time / core.duration));
    core.completedLoops = loop;
    core.position = std::clamp(time - static_cast<float>(loop) * core.duration, 0.0f, core.duration);
  }
}

void TweenRunner::Place(std::uint32_t index, float localTime, bool fireCallbacks) {
  TweenCore& core = pool.Core(index);
  SequenceLinks& links = pool.Links(index);
  if (core.state != SlotState::Live) return;
  if ((core.flags & flag::Started) && localTime == links.localTime) return;
  GameObject* object = nullptr;
  switch (ResolveGuard(core, object)) {
    case GuardState::Dead:
      Kill(index);
      return;
    case GuardState::Inactive:
      return;
    case GuardState::Ready:
      break;
  }
  links.localTime = localTime;
  if (localTime < core.delay) {
    // Back inside its delay (a rewound or yoyoing parent): show the start, but only once started.
    if (!(core.flags & flag::Started)) return;
    core.flags &= static_cast<std::uint16_t>(~flag::Complete);
    if (core.kind == TweenKind::Sequence) {
      sequences->Rewind(index);
      return;
    }
    core.completedLoops = 0;
    core.position = 0;
    Apply(index, object);
    return;
  }
  if (!(core.flags & flag::Started)) {
    Start(index, object);
    if (core.state != SlotState::Live) return;
  }
  // At the end of its span a child is put exactly at its end, whatever the rounding of
  // delay + duration × loops made of the subtraction.
  const bool atEnd = localTime >= links.span;
  const float playTime = atEnd ? std::numeric_limits<float>::max() : localTime - core.delay;
  if (core.kind == TweenKind::Sequence) {
    // A silent placement at the very start is a parent's rewind (a restarting loop): the nested
    // sequence starts over, so its time-0 callbacks fire again when it is next played.
    if (!fireCallbacks && playTime <= 0)
      sequences->Rewind(index);
    else
      sequences->Seek(index, playTime, fireCallbacks);
  } else {
    SetLoopTime(core, playTime);
    Apply(index, object);
    if (fireCallbacks && (core.flags & flag::OnUpdateSet)) FireUpdate(index);
  }
  if (core.state != SlotState::Live) return;
  if (atEnd) {
    if (!(core.flags & flag::Complete)) {
      core.flags |= flag::Complete;
      if (fireCallbacks) FireComplete(index);
    }
  } else {
    core.flags &= static_cast<std::uint16_t>(~flag::Complete);
  }
}

void TweenRunner::Finish(std::uint32_t index) {
  TweenCore& core = pool.Core(index);
  core.flags |= flag::Complete;
  FireComplete(index);
  // The callback may have restarted the tween, or killed it already.
  if (core.state == SlotState::Live && (core.flags & flag::Complete) && (core.flags & flag::AutoKill))
    Kill(index);
}

void TweenRunner::FireComplete(std::uint32_t index) {
  TweenExtra& extra = pool.Extra(index);
  if (!extra.onComplete) return;
  const std::uint32_t generation = pool.Core(index).generation;
  // Moved out while it runs, so the callback may replace it (or kill its tween) without destroying
  // the closure that is executing.
  TweenCallback callback = std::move(extra.onComplete);
  callback();
  if (pool.Core(index).generation == generation && !extra.onComplete) extra.onComplete = std::move(callback);
}

void TweenRunner::FireUpdate(std::uint32_t index) {
  TweenCore& core = pool.Core(index);
  TweenExtra& extra = pool.Extra(index);
  if (!extra.onUpdate) return;
  core.flags |= flag::InUpdate;
  extra.onUpdate();
  core.flags &= static_cast<std::uint16_t>(~flag::InUpdate);
}

void TweenRunner::CompleteNow(std::uint32_t index) {
  TweenCore& core = pool.Core(index);
  if (core.state != SlotState::Live || (core.flags & flag::Complete)) return;
  GameObject* object = nullptr;
  if (ResolveGuard(core, object) == GuardState::Dead) {
    Kill(index);
    return;
  }
  core.delayLeft = 0;
  core.flags &= static_cast<std::uint16_t>(~flag::InDelay);
  if (!(core.flags & flag::Started)) {
    Start(index, object);
    if (core.state != SlotState::Live) return;
  }
  if (core.kind == TweenKind::Sequence) {
    sequences->GotoEnd(index);
    if (core.state != SlotState::Live) return;
  } else {
    // An endless tween completes at the end of the loop it is in.
    if (core.loops >= 0) core.completedLoops = std::max(0, core.loops - 1);
    core.position = core.duration;
    Apply(index, object);
  }
  Finish(index);
}

void TweenRunner::Rewind(std::uint32_t index) {
  TweenCore& core = pool.Core(index);
  if (core.state != SlotState::Live) return;
  if (core.flags & flag::Started) {
    if (core.kind == TweenKind::Sequence) {
      sequences->Rewind(index);
    } else {
      core.completedLoops = 0;
      core.position = 0;
      GameObject* object = nullptr;
      if (ResolveGuard(core, object) == GuardState::Ready) Apply(index, object);
    }
  }
  if (core.state != SlotState::Live) return;
  core.completedLoops = 0;
  core.position = 0;
  core.delayLeft = core.delay;
  core.flags &= static_cast<std::uint16_t>(~(flag::Complete | flag::Paused));
  if (core.delay > 0) core.flags |= flag::InDelay;
}

void TweenRunner::Kill(std::uint32_t index) {
  TweenCore& core = pool.Core(index);
  if (core.state != SlotState::Live) return;
  core.state = SlotState::Killed;
  ++core.generation;
  pool.SetKey(index, nullptr);
  if (core.kind != TweenKind::Sequence) return;
  for (std::uint32_t child = pool.Links(index).firstChild; child != NoTween; child = pool.Links(child).next) {
    Kill(child);
  }
}

void TweenRunner::Release(std::uint32_t index) {
  SA_ASSERT(pool.Core(index).state == SlotState::Killed, "release of a tween that is not killed");
  SA_ASSERT(!(pool.Core(index).flags & flag::Listed), "release of a tween an update list still names");
  if (pool.Core(index).kind == TweenKind::Sequence) {
    std::uint32_t child = pool.Links(index).firstChild;
    while (child != NoTween) {
      const std::uint32_t next = pool.Links(child).next;
      TweenCore& core = pool.Core(child);
      if (core.flags & flag::Listed) {
        // Still named by an update list (added to the sequence after it was listed): that list
        // releases it, as the killed top-level tween it now is, so no list ever names a free slot.
        core.flags &= static_cast<std::uint16_t>(~flag::InSequence);
        pool.Links(child).parent = NoTween;
      } else {
        Release(child);
      }
      child = next;
    }
  }
  pool.Release(index);
}

}  // namespace sa::detail
