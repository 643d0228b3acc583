/*
 * Turns calls on a tween handle into changes to the pooled slot it names. Setters resolve index
 * and generation through the engine, write to the slot's core or extra data, and return the same
 * handle, so a chain goes on even when the tween is gone. Nothing advances here: later update
 * passes act on what was written. Rewinding, completing and killing are passed to the engine's
 * runner.
 */
#include "platform/tween/TweenControl.h"

#include <algorithm>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenHandle.h"

namespace sa {

namespace flag = detail::flag;

namespace {

// The cast is needed because the operands are promoted to int, where ~bit also sets the bits above
// the 16 that flags holds.
void SetFlag(detail::TweenCore& core, std::uint16_t bit, bool on) {
  core.flags = static_cast<std::uint16_t>(on ? core.flags | bit : core.flags & ~bit);
}

}  // namespace

// The engine resolves every call: a handle whose tween is gone resolves to nothing and the call
// does nothing.
#define SA_TWEEN_CORE(name)                                                        \
  detail::TweenCore* name = engine ? engine->Resolve(index, generation) : nullptr; \
  if (!name) return Same()

template <typename Self>
bool TweenControl<Self>::IsValid() const {
  return engine && engine->pool.IsLive(index, generation);
}

// Asks about the outermost sequence, not this slot's own flags, so a nested tween that has
// finished counts as playing while the timeline around it runs.
template <typename Self>
bool TweenControl<Self>::IsPlaying() const {
  return IsValid() && engine->IsRootPlaying(index);
}

template <typename Self>
bool TweenControl<Self>::IsComplete() const {
  const detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  return core && (core->flags & flag::Complete);
}

// Adds whole loops to the position in the current one: with a duration of 2, three loops done and
// a position of 0.5, the result is 6.5.
template <typename Self>
float TweenControl<Self>::Elapsed() const {
  const detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core || !(core->flags & flag::Started)) return 0;
  return static_cast<float>(core->completedLoops) * core->duration + core->position;
}

template <typename Self>
float TweenControl<Self>::Duration() const {
  const detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  // Until a speed-based tween starts, this field still holds the speed it was given, which must
  // not be reported as seconds.
  if (!core || ((core->flags & flag::SpeedBased) && !(core->flags & flag::Started))) return 0;
  return core->duration;
}

template <typename Self>
int TweenControl<Self>::CompletedLoops() const {
  const detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  return core ? core->completedLoops : 0;
}

template <typename Self>
Self TweenControl<Self>::SetEase(Ease ease) const {
  SA_TWEEN_CORE(core);
  core->ease = ease;
  return Same();
}

template <typename Self>
Self TweenControl<Self>::SetEase(Ease ease, float overshoot) const {
  SA_TWEEN_CORE(core);
  core->ease = ease;
  core->easeParams.overshoot = overshoot;
  return Same();
}

template <typename Self>
Self TweenControl<Self>::SetEase(Ease ease, float amplitude, float period) const {
  SA_TWEEN_CORE(core);
  core->ease = ease;
  core->easeParams.amplitude = amplitude;
  core->easeParams.period = period;
  return Same();
}

template <typename Self>
Self TweenControl<Self>::SetDelay(float seconds) const {
  SA_TWEEN_CORE(core);
  SA_ASSERT(seconds >= 0, "tween delay must not be negative");
  SA_ASSERT(!(core->flags & (flag::InSequence | flag::Started)),
            "set a tween's delay before it starts or is nested");
  // Should a negative value get past the assert, it becomes 0. A delay of 0 also clears InDelay,
  // which undoes a delay set earlier.
  core->delay = std::max(0.0f, seconds);
  core->delayLeft = core->delay;
  SetFlag(*core, flag::InDelay, core->delay > 0);
  return Same();
}

template <typename Self>
Self TweenControl<Self>::SetLoops(int count, LoopType type) const {
  SA_TWEEN_CORE(core);
  SA_ASSERT(count >= -1, "loop count is -1 (for ever) or a number of plays");
  SA_ASSERT(!(core->flags & flag::InSequence), "set a tween's loops before it is nested");
  // A negative count means for ever and 0 still plays once: -3 is stored as -1, 0 as 1, 4 as 4.
  core->loops = count < 0 ? -1 : std::max(1, count);
  core->loopType = type;
  return Same();
}

template <typename Self>
Self TweenControl<Self>::SetRelative(bool relative) const {
  SA_TWEEN_CORE(core);
  SA_ASSERT(!(core->flags & flag::Started), "make a tween relative before it starts");
  SetFlag(*core, flag::Relative, relative);
  return Same();
}

// Only the flag changes: duration keeps the number it was created with, to be read as a speed at
// the start. From then on the field holds seconds, hence the check for Started.
template <typename Self>
Self TweenControl<Self>::SetSpeedBased(bool speedBased) const {
  SA_TWEEN_CORE(core);
  SA_ASSERT(!(core->flags & (flag::Started | flag::InSequence)),
            "a speed-based tween is set before it starts, "
            "and not inside a sequence");
  SA_ASSERT(core->kind != detail::TweenKind::Sequence, "a sequence cannot be speed-based");
  SetFlag(*core, flag::SpeedBased, speedBased);
  return Same();
}

template <typename Self>
Self TweenControl<Self>::SetAutoKill(bool autoKill) const {
  SA_TWEEN_CORE(core);
  SetFlag(*core, flag::AutoKill, autoKill);
  return Same();
}

template <typename Self>
Self TweenControl<Self>::SetUpdate(UpdateMode mode) const {
  SA_TWEEN_CORE(core);
  core->mode = mode;  // the update pass moves it to the new clock's list
  return Same();
}

// Replaces guard and key together, so a transform tween given another key is no longer found by
// KillTarget on its transform.
template <typename Self>
Self TweenControl<Self>::SetTarget(const TweenTarget& target) const {
  SA_TWEEN_CORE(core);
  engine->SetGuard(index, target);
  return Same();
}

template <typename Self>
Self TweenControl<Self>::OnComplete(TweenCallback callback) const {
  SA_TWEEN_CORE(core);
  engine->pool.Extra(index).onComplete = std::move(callback);
  return Same();
}

template <typename Self>
Self TweenControl<Self>::OnUpdate(TweenCallback callback) const {
  SA_TWEEN_CORE(core);
  // Assigning a new callback would destroy the one being executed, captures included.
  SA_ASSERT(!(core->flags & flag::InUpdate), "a tween's OnUpdate cannot be replaced from inside itself");
  // Tested before the move below, after which callback may no longer tell whether it was set.
  SetFlag(*core, flag::OnUpdateSet, static_cast<bool>(callback));
  engine->pool.Extra(index).onUpdate = std::move(callback);
  return Same();
}

template <typename Self>
void TweenControl<Self>::Pause() const {
  detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core) return;
  SA_ASSERT(!(core->flags & flag::InSequence), "a nested tween is paused through its sequence");
  core->flags |= flag::Paused;
}

template <typename Self>
void TweenControl<Self>::Play() const {
  detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core) return;
  SA_ASSERT(!(core->flags & flag::InSequence), "a nested tween is played through its sequence");
  SetFlag(*core, flag::Paused, false);
}

template <typename Self>
void TweenControl<Self>::Restart() const {
  detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core) return;
  SA_ASSERT(!(core->flags & flag::InSequence), "a nested tween is restarted through its sequence");
  engine->runner.Rewind(index);
}

template <typename Self>
void TweenControl<Self>::Complete() const {
  detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core) return;
  SA_ASSERT(!(core->flags & flag::InSequence), "a nested tween is completed through its sequence");
  engine->runner.CompleteNow(index);
}

// A nested tween may be killed on its own, but `complete` is ignored for it because its sequence
// controls its position.
template <typename Self>
void TweenControl<Self>::Kill(bool complete) const {
  detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core) return;
  if (complete && !(core->flags & flag::InSequence)) engine->runner.CompleteNow(index);
  engine->runner.Kill(index);
}

#undef SA_TWEEN_CORE

// The member bodies are visible only in this file, so each handle type that derives from
// TweenControl needs its instantiation here to link.
template class TweenControl<TweenHandle>;
template class TweenControl<SequenceHandle>;

}  // namespace sa
