/*
 * Builds a sequence by placing tweens, callbacks and gaps on its timeline, returning a handle so
 * calls can be chained. Append, Join and Insert only choose a start time; Add does the checking
 * and the linking, and callbacks reach it too, wrapped in a pool slot of their own. A sequence
 * handle that no longer resolves makes a call do nothing, and growth must be finished before the
 * sequence starts.
 */
#include "platform/tween/SequenceHandle.h"

#include <algorithm>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/tween/TweenEngine.h"

namespace sa {

namespace flag = detail::flag;
using detail::TweenCore;

SequenceHandle SequenceHandle::Add(float start, const TweenHandle& tween) const {
  TweenCore* sequence = engine ? engine->Resolve(index, generation) : nullptr;
  if (!sequence) return *this;
  SA_ASSERT(sequence->kind == detail::TweenKind::Sequence, "not a sequence");
  SA_ASSERT(!(sequence->flags & flag::Started), "a sequence cannot grow once it has started");
  SA_ASSERT(start >= 0, "sequence times must not be negative");
  SA_ASSERT(tween.Engine() == engine, "a sequence takes tweens of its own engine");
  TweenCore* child = tween.Engine() ? engine->Resolve(tween.index, tween.generation) : nullptr;
  if (!child) return *this;  // already killed: nothing to add
  SA_ASSERT(!(child->flags & (flag::Started | flag::InSequence)),
            "a tween joins one sequence, before it starts");
  SA_ASSERT(!(child->flags & flag::SpeedBased), "a speed-based tween cannot be nested");
  // A negative loop count means looping for ever, which would leave the child without an end time.
  SA_ASSERT(child->loops >= 0, "a tween that loops for ever cannot be nested");
  // Climbs from this sequence through its parents, because adding itself or an ancestor would
  // close a loop. If A holds B, adding A to B visits B, then A, and is refused.
  for (std::uint32_t at = index; at != detail::NoTween; at = engine->pool.Links(at).parent) {
    SA_ASSERT(at != tween.index, "a sequence cannot contain itself");
    if (at == tween.index) return *this;
  }
  // Gives the child its full delay again, whatever was counted off before it joined.
  child->delayLeft = child->delay;
  engine->sequences.Add(index, tween.index, start);
  return *this;
}

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
  const TweenCore* sequence = engine ? engine->Resolve(index, generation) : nullptr;
  return sequence ? Add(sequence->duration, tween) : *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
  const TweenCore* sequence = engine ? engine->Resolve(index, generation) : nullptr;
  // Uses the recorded lastStart instead of the duration, so the tween does not wait for the
  // sequence's present end.
  return sequence ? Add(engine->pool.Links(index).lastStart, tween) : *this;
}

SequenceHandle SequenceHandle::Insert(float time, const TweenHandle& tween) const { return Add(time, tween); }

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  TweenCore* sequence = engine ? engine->Resolve(index, generation) : nullptr;
  if (!sequence) return *this;
  SA_ASSERT(seconds >= 0, "an interval must not be negative");
  SA_ASSERT(!(sequence->flags & flag::Started), "a sequence cannot grow once it has started");
  // No item is stored for the gap; only the end moves. With a duration of 1.5, an interval of 0.5
  // makes the next Append start at 2.
  sequence->duration += std::max(0.0f, seconds);
  return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
  TweenCore* sequence = engine ? engine->Resolve(index, generation) : nullptr;
  if (!sequence) return *this;
  SA_ASSERT(seconds >= 0, "an interval must not be negative");
  SA_ASSERT(!(sequence->flags & flag::Started), "a sequence cannot grow once it has started");
  // The gap belongs before what is already placed, so the items have to be shifted rather than the
  // end extended.
  engine->sequences.ShiftItems(index, std::max(0.0f, seconds));
  return *this;
}

SequenceHandle SequenceHandle::AddCallback(float time, TweenCallback callback) const {
  TweenCore* sequence = engine ? engine->Resolve(index, generation) : nullptr;
  // Tested before a slot is created, so a dead sequence or an empty callback takes nothing from
  // the pool.
  if (!sequence || !callback) return *this;
  const std::uint32_t item = engine->CreateSlot(detail::TweenKind::Callback);
  engine->pool.Extra(item).onComplete = std::move(callback);
  // The slot's current generation makes this a handle that Add can resolve like that of an
  // ordinary tween.
  return Add(time, TweenHandle(engine, item, engine->pool.Core(item).generation));
}

SequenceHandle SequenceHandle::AppendCallback(TweenCallback callback) const {
  const TweenCore* sequence = engine ? engine->Resolve(index, generation) : nullptr;
  // If the sequence is gone, the callback is destroyed with the parameter and never called.
  return sequence ? AddCallback(sequence->duration, std::move(callback)) : *this;
}

SequenceHandle SequenceHandle::InsertCallback(float time, TweenCallback callback) const {
  return AddCallback(time, std::move(callback));
}

}  // namespace sa
