#pragma once
// Internal to the tween engine: the timeline of sequences.
#include <cstdint>

#include "platform/tween/detail/TweenPool.h"

namespace sa::detail {

class TweenRunner;

/// Plays sequences: children sit on the sequence's timeline at their start times (kept sorted),
/// and every step places each child at its own local time, so a child started late, skipped over
/// in one long step or played backwards by a yoyo loop still ends up where the timeline says.
/// Callback items fire when the playhead crosses them, in either direction.
class SequencePlayer {
 public:
  SequencePlayer(TweenPool& pool, TweenRunner& runner) : pool(pool), runner(runner) {}

  /// Adds `child` (not started, not in a sequence) at `start` seconds of `sequence`'s timeline.
  void Add(std::uint32_t sequence, std::uint32_t child, float start);
  /// Moves every item of `sequence` later by `seconds`, growing it (`PrependInterval`).
  void ShiftItems(std::uint32_t sequence, float seconds);

  /// Advances a started top-level sequence by `dt` seconds, through its loops.
  void Advance(std::uint32_t sequence, float dt);
  /// Places a nested sequence at `time` seconds of its own play (after its delay, loops included).
  void Seek(std::uint32_t sequence, float time, bool fireCallbacks);
  /// Jumps to the end of the last loop (of the current loop when endless) without inner callbacks.
  void GotoEnd(std::uint32_t sequence);
  /// Returns to the start of the first loop without callbacks, children back at their start values.
  void Rewind(std::uint32_t sequence);

 private:
  void Step(std::uint32_t sequence, float from, float to, bool fresh, bool fireCallbacks);
  void ResetChildren(std::uint32_t sequence);
  float Playhead(const TweenCore& core, int loop, float position) const;
  bool Disturbed(std::uint32_t sequence, std::uint32_t epoch) const;

  TweenPool& pool;
  TweenRunner& runner;
};

}  // namespace sa::detail
