#pragma once
#include <cstdint>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTarget.h"

namespace sa {

class TweenEngine;

/// The checked handle to one tween with its fluent configuration; `Self` is the handle type the
/// setters return (`TweenHandle` or `SequenceHandle`), so chains keep their type:
/// `tweens.Move(t, end, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)`.
///
/// A handle is an index and a generation: once its tween is killed (or completed and auto-killed)
/// it tests false and every operation on it does nothing, so keeping one is always safe.
/// Configure a tween before its first update; start values are read when it starts (after its
/// delay), so a tween configured in the frame it is made behaves as configured from the start.
template <typename Self>
class TweenControl {
 public:
  /// True while the tween exists (not killed, not completed and auto-killed).
  bool IsValid() const;
  /// Same as `IsValid()`: the tween is alive.
  bool IsActive() const { return IsValid(); }
  /// True while alive, not paused and not complete (a nested tween: while its sequence plays).
  bool IsPlaying() const;
  /// True once the tween has reached its end (only visible when it does not auto-kill).
  bool IsComplete() const;
  /// Seconds played since the start, loops included, delay excluded.
  float Elapsed() const;
  /// Seconds of one loop (a sequence: its whole timeline); 0 for a speed-based tween before it starts.
  float Duration() const;
  /// Loops finished so far.
  int CompletedLoops() const;
  /// The engine that runs the tween (nullptr for a default handle).
  TweenEngine* Engine() const { return engine; }

  /// Easing curve (default `OutQuad`; sequences default to `Linear`).
  Self SetEase(Ease ease) const;
  /// Easing curve with the overshoot of Back curves.
  Self SetEase(Ease ease, float overshoot) const;
  /// Easing curve with the amplitude and period of Elastic curves.
  Self SetEase(Ease ease, float amplitude, float period) const;
  /// Seconds to wait (on the tween's clock) before it starts and reads its start values.
  Self SetDelay(float seconds) const;
  /// Plays `count` times in all (-1: for ever), each repetition as `type` says.
  Self SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// Takes the end as an offset from the start value.
  Self SetRelative(bool relative = true) const;
  /// Takes the duration argument as a speed in units per second; the duration becomes
  /// distance / speed when the tween starts. Not for tweens inside a sequence.
  Self SetSpeedBased(bool speedBased = true) const;
  /// Whether the tween is killed when it completes (default true). A kept tween can be restarted.
  Self SetAutoKill(bool autoKill) const;
  /// Which clock advances it (default game time, once per frame).
  Self SetUpdate(UpdateMode mode) const;
  /// Names what the tween animates, for `KillTarget` and `IsTweening`, and guards it.
  Self SetTarget(const TweenTarget& target) const;
  /// Called once each time the tween completes, after the final value is applied.
  Self OnComplete(TweenCallback callback) const;
  /// Called after every update that applied a value (must not be replaced from inside itself).
  Self OnUpdate(TweenCallback callback) const;

  /// Stops advancing it, keeping its value.
  void Pause() const;
  /// Resumes a paused tween.
  void Play() const;
  /// Goes back to the start values and plays from the beginning, delay included.
  void Restart() const;
  /// Jumps to the end (the end of the current loop when endless) and fires `OnComplete`.
  void Complete() const;
  /// Kills it at once, without callbacks, or first completes it when `complete` is true.
  void Kill(bool complete = false) const;

  /// Two handles are equal when they name the same tween (alive or not).
  friend bool operator==(const TweenControl& a, const TweenControl& b) {
    return a.engine == b.engine && a.index == b.index && a.generation == b.generation;
  }

 protected:
  TweenControl() = default;
  TweenControl(TweenEngine* engine, std::uint32_t index, std::uint32_t generation)
      : engine(engine), index(index), generation(generation) {}
  Self Same() const { return static_cast<const Self&>(*this); }

  TweenEngine* engine = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};

}  // namespace sa
