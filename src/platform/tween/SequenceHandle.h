#pragma once
#include "platform/tween/TweenControl.h"
#include "platform/tween/TweenHandle.h"

namespace sa {

/// Handle to a sequence: a timeline of tweens, intervals and callbacks, built before its first
/// update. A tween added to a sequence belongs to it: the sequence places it on its timeline
/// (so it is not updated on its own), and it dies with the sequence. Added tweens must not have
/// started, be speed-based or loop for ever; their delay and loops count in their length.
class SequenceHandle : public TweenControl<SequenceHandle> {
 public:
  /// An invalid handle.
  SequenceHandle() = default;

  /// Adds `tween` at the current end of the timeline.
  SequenceHandle Append(const TweenHandle& tween) const;
  /// Adds `tween` at the start time of the item added last, so both run together.
  SequenceHandle Join(const TweenHandle& tween) const;
  /// Adds `tween` at `time` seconds of the timeline.
  SequenceHandle Insert(float time, const TweenHandle& tween) const;
  /// Lengthens the timeline by `seconds` of nothing.
  SequenceHandle AppendInterval(float seconds) const;
  /// Moves everything later by `seconds`, with nothing before it.
  SequenceHandle PrependInterval(float seconds) const;
  /// Calls `callback` when the timeline reaches its current end.
  SequenceHandle AppendCallback(TweenCallback callback) const;
  /// Calls `callback` when the timeline reaches `time` seconds.
  SequenceHandle InsertCallback(float time, TweenCallback callback) const;

  /// The sequence as a tween, to nest it in another sequence.
  TweenHandle AsTween() const { return TweenHandle(engine, index, generation); }
  /// A sequence converts to a tween handle wherever one is expected.
  operator TweenHandle() const { return AsTween(); }  // NOLINT: a sequence is a tween

 private:
  friend class TweenEngine;
  SequenceHandle(TweenEngine* engine, std::uint32_t index, std::uint32_t generation)
      : TweenControl(engine, index, generation) {}
  SequenceHandle Add(float start, const TweenHandle& tween) const;
  SequenceHandle AddCallback(float time, TweenCallback callback) const;
};

}  // namespace sa
