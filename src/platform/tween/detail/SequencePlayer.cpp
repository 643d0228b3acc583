/*
 * Keeps a sequence's children in a linked list sorted by start time and moves a playhead over it.
 * Advance and Seek split a move into stretches within one loop, Playhead turns loop and position
 * into timeline time, and Step gives the children their local times or fires their callbacks.
 * Since a callback may kill, rewind or jump the sequence in the middle of a move, these three
 * remember the epoch they began with and give up once Disturbed sees a change.
 */
#include "platform/tween/detail/SequencePlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/detail/TweenRunner.h"

namespace sa::detail {

void SequencePlayer::Add(std::uint32_t sequence, std::uint32_t child, float start) {
  TweenCore& core = pool.Core(sequence);
  SequenceLinks& links = pool.Links(sequence);
  TweenCore& childCore = pool.Core(child);
  SequenceLinks& childLinks = pool.Links(child);
  childCore.flags |= flag::InSequence;
  childLinks.parent = sequence;
  childLinks.start = start;
  const int loops = std::max(1, childCore.loops);
  // Loops count towards the span: a delay of 0.5 and 3 loops of 2 seconds give 6.5. A negative,
  // endless loop count is taken as one play, which keeps the span finite.
  childLinks.span = childCore.delay + childCore.duration * static_cast<float>(loops);
  // Sorted by start, after every item that starts at the same time, so equal starts keep the
  // order they were added in; appending (the usual case) links at the tail at once.
  std::uint32_t after = links.lastChild;
  while (after != NoTween && pool.Links(after).start > start) after = pool.Links(after).previous;
  childLinks.previous = after;
  childLinks.next = after == NoTween ? links.firstChild : pool.Links(after).next;
  if (after == NoTween)
    links.firstChild = child;
  else
    pool.Links(after).next = child;
  if (childLinks.next == NoTween)
    links.lastChild = child;
  else
    pool.Links(childLinks.next).previous = child;
  links.lastStart = start;
  core.duration = std::max(core.duration, start + childLinks.span);
}

void SequencePlayer::ShiftItems(std::uint32_t sequence, float seconds) {
  SequenceLinks& links = pool.Links(sequence);
  float length = pool.Core(sequence).duration + seconds;
  for (std::uint32_t child = links.firstChild; child != NoTween; child = pool.Links(child).next) {
    SequenceLinks& item = pool.Links(child);
    item.start += seconds;
    length = std::max(length, item.start + item.span);
  }
  links.lastStart += seconds;
  pool.Core(sequence).duration = length;
}

float SequencePlayer::Playhead(const TweenCore& core, int loop, float position) const {
  const float length = core.duration;
  if (length <= 0) return 0;
  float u = std::clamp(position / length, 0.0f, 1.0f);
  // Mirroring before the ease makes odd yoyo loops retrace the forward loop: at length 4, position
  // 1 of loop 1 gives u 0.75, the same playhead as position 3 of loop 0.
  if (core.loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
  if (core.ease == Ease::Linear) return u * length;
  return ease::Evaluate(core.ease, u, core.easeParams) * length;
}

// GotoEnd and Rewind raise the epoch, so a move they interrupt stops instead of writing over the
// new position.
bool SequencePlayer::Disturbed(std::uint32_t sequence, std::uint32_t epoch) const {
  return pool.Core(sequence).state != SlotState::Live || pool.Links(sequence).epoch != epoch;
}

void SequencePlayer::Step(std::uint32_t sequence, float from, float to, bool fresh, bool fireCallbacks) {
  const std::uint32_t epoch = pool.Links(sequence).epoch;
  const SequenceLinks& links = pool.Links(sequence);
  const bool forward = to >= from;
  // Forwards in start order, backwards in reverse, so that where two items drive the same value the
  // one nearer the playhead is placed last and wins.
  std::uint32_t child = forward ? links.firstChild : links.lastChild;
  while (child != NoTween) {
    const TweenCore& core = pool.Core(child);
    const SequenceLinks& item = pool.Links(child);
    const std::uint32_t following = forward ? item.next : item.previous;
    if (core.state == SlotState::Live) {
      const float start = item.start;
      if (core.kind == TweenKind::Callback) {
        // The range leaves out `from` and includes `to`, so a callback on the border of two steps
        // fires once: at 1 it fires in the step from 0 to 1 but not from 1 to 2. `fresh` lets in
        // one at the very start of a loop, which no earlier step has reached.
        const bool crossed =
            forward ? start <= to && (start > from || (fresh && start == from)) : to <= start && start < from;
        if (crossed && fireCallbacks) runner.FireComplete(child);
      } else if ((forward && to >= start) || (core.flags & flag::Started)) {
        // Compared with the sum the sequence's length was made of, so the last child lands exactly on
        // its end when the playhead reaches the end (start + span - start need not equal span).
        const float local = to >= start + item.span ? item.span : std::clamp(to - start, 0.0f, item.span);
        // A started child is also placed when the playhead goes back past its start, at local time
        // 0, so its value returns to where it began.
        runner.Place(child, local, fireCallbacks);
      }
      if (Disturbed(sequence, epoch)) return;
    }
    child = following;
  }
}

// Walks from the last child to the first, so where several drive one value, the earliest child's
// start value is the one left. Children that have not started have nothing to undo.
void SequencePlayer::ResetChildren(std::uint32_t sequence) {
  for (std::uint32_t child = pool.Links(sequence).lastChild; child != NoTween;
       child = pool.Links(child).previous) {
    const TweenCore& core = pool.Core(child);
    if (core.state == SlotState::Live && core.kind != TweenKind::Callback && (core.flags & flag::Started)) {
      runner.Place(child, 0, false);
    }
  }
}

void SequencePlayer::Advance(std::uint32_t sequence, float dt) {
  TweenCore& core = pool.Core(sequence);
  const std::uint32_t epoch = pool.Links(sequence).epoch;
  const float length = core.duration;
  float remaining = dt;
  bool finished = false;
  // One pass per loop touched, with the time left over carried on: at length 2, position 1.5 and a
  // `dt` of 3, the passes run 1.5 to 2, 0 to 2 and 0 to 0.5.
  for (;;) {
    const float from = core.position;
    float to = from + remaining;
    const bool loopEnds = to >= length;
    remaining = loopEnds ? to - length : 0.0f;
    if (loopEnds) to = length;
    const bool fresh = core.flags & flag::LoopFresh;
    core.flags &= static_cast<std::uint16_t>(~flag::LoopFresh);
    core.position = to;
    Step(sequence, Playhead(core, core.completedLoops, from), Playhead(core, core.completedLoops, to), fresh,
         true);
    if (Disturbed(sequence, epoch)) return;
    if (!loopEnds) break;
    // `completedLoops` stays at the last loop's index when the play finishes, so the playhead
    // keeps that loop's direction and end.
    if (core.loops >= 0 && core.completedLoops + 1 >= core.loops) {
      finished = true;
      break;
    }
    ++core.completedLoops;
    core.position = 0;
    // A yoyo loop starts where the one before ended, so its children stay put and a callback at
    // the turn has already fired. The other types jump back to 0.
    if (core.loopType != LoopType::Yoyo) {
      ResetChildren(sequence);
      if (Disturbed(sequence, epoch)) return;
      core.flags |= flag::LoopFresh;
    }
    // An empty endless sequence would otherwise loop for ever within one step.
    if (length <= 0 && core.loops < 0) break;
  }
  if (core.flags & flag::OnUpdateSet) {
    runner.FireUpdate(sequence);
    if (Disturbed(sequence, epoch)) return;
  }
  if (finished && !(core.flags & flag::Complete)) runner.Finish(sequence);
}

void SequencePlayer::Seek(std::uint32_t sequence, float time, bool fireCallbacks) {
  TweenCore& core = pool.Core(sequence);
  const std::uint32_t epoch = pool.Links(sequence).epoch;
  const float length = core.duration;
  const int loops = std::max(1, core.loops);
  if (length <= 0) {
    Step(sequence, 0, 0, true, fireCallbacks);
    core.completedLoops = loops - 1;
    return;
  }
  for (;;) {
    int targetLoop = loops - 1;
    float targetPosition = length;
    // Compared before dividing, as GotoEnd passes the largest float, too big to convert to int. At
    // length 2 with 3 loops, time 5 is loop 2 at position 1, and 6 or more is the end of loop 2.
    if (time < length * static_cast<float>(loops)) {
      targetLoop = std::min(loops - 1, static_cast<int>(time / length));
      targetPosition = std::clamp(time - static_cast<float>(targetLoop) * length, 0.0f, length);
    }
    const int loop = core.completedLoops;
    const float from = core.position;
    const bool fresh = core.flags & flag::LoopFresh;
    core.flags &= static_cast<std::uint16_t>(~flag::LoopFresh);
    if (targetLoop == loop) {
      core.position = targetPosition;
      Step(sequence, Playhead(core, loop, from), Playhead(core, loop, targetPosition), fresh, fireCallbacks);
      return;
    }
    const bool restarts = core.loopType != LoopType::Yoyo;
    if (targetLoop > loop) {
      Step(sequence, Playhead(core, loop, from), Playhead(core, loop, length), fresh, fireCallbacks);
      if (Disturbed(sequence, epoch)) return;
      ++core.completedLoops;
      core.position = 0;
      if (restarts) {
        ResetChildren(sequence);
        core.flags |= flag::LoopFresh;
      }
    } else {
      Step(sequence, Playhead(core, loop, from), Playhead(core, loop, 0), false, fireCallbacks);
      if (Disturbed(sequence, epoch)) return;
      --core.completedLoops;
      core.position = length;
      // Going back into a restarting loop lands at its end: bring its items there silently.
      if (restarts)
        Step(sequence, Playhead(core, loop - 1, 0), Playhead(core, loop - 1, length), false, false);
    }
    if (Disturbed(sequence, epoch)) return;
  }
}

void SequencePlayer::GotoEnd(std::uint32_t sequence) {
  TweenCore& core = pool.Core(sequence);
  // Raised before Seek reads it, so an outer move stops while this one runs through.
  ++pool.Links(sequence).epoch;
  if (core.loops >= 0) {
    Seek(sequence, std::numeric_limits<float>::max(), false);
    return;
  }
  const int loop = core.completedLoops;
  Step(sequence, Playhead(core, loop, core.position), Playhead(core, loop, core.duration), false, false);
  core.position = core.duration;
}

void SequencePlayer::Rewind(std::uint32_t sequence) {
  TweenCore& core = pool.Core(sequence);
  ++pool.Links(sequence).epoch;
  ResetChildren(sequence);
  core.completedLoops = 0;
  core.position = 0;
  // Lets a callback at time 0 fire again on the next play.
  core.flags |= flag::LoopFresh;
}

}  // namespace sa::detail
