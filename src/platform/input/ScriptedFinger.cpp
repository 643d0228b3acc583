/*
 * Plays a queue of press, move, wait and release steps into an Input, one frame of one step per
 * Feed call. The chained calls only append steps, checking them against the state the finger will
 * have at the end of the script. Feed keeps the state played so far separately, and advances to
 * the next step once the current one has used up its frames. The finger is registered as a feed
 * from construction to destruction.
 */
#include "platform/input/ScriptedFinger.h"

#include "platform/base/Assert.h"

namespace sa {

ScriptedFinger::ScriptedFinger(Input& input, FingerSource source, std::int64_t touchId)
    : input(input), source(source), touchId(touchId) {
  steps.reserve(8);
  input.AddFeed(*this);
}

ScriptedFinger::~ScriptedFinger() { input.RemoveFeed(*this); }

ScriptedFinger& ScriptedFinger::Press(Vec2 at) {
  SA_ASSERT(!scriptedDown, "input: ScriptedFinger.Press while the finger is already down");
  steps.push_back({.kind = StepKind::Press, .target = at});
  scriptedDown = true;
  return *this;
}

ScriptedFinger& ScriptedFinger::MoveTo(Vec2 at, int frames) {
  SA_ASSERT(frames >= 1, "input: ScriptedFinger.MoveTo needs at least one frame");
  SA_ASSERT(scriptedDown || source == FingerSource::Mouse,
            "input: a scripted touch can only move while down");
  steps.push_back({.kind = StepKind::Move, .target = at, .frames = frames});
  return *this;
}

ScriptedFinger& ScriptedFinger::Wait(int frames) {
  SA_ASSERT(frames >= 0, "input: ScriptedFinger.Wait needs a frame count of zero or more");
  // A step of zero frames would never end, because Feed raises played to 1 before comparing it
  // with frames.
  if (frames > 0) steps.push_back({.kind = StepKind::Wait, .frames = frames});
  return *this;
}

ScriptedFinger& ScriptedFinger::Release() {
  SA_ASSERT(scriptedDown, "input: ScriptedFinger.Release while the finger is up");
  steps.push_back({.kind = StepKind::Release});
  scriptedDown = false;
  return *this;
}

ScriptedFinger& ScriptedFinger::Stroke(Vec2 from, Vec2 to, int frames) {
  return Press(from).MoveTo(to, frames).Release();
}

void ScriptedFinger::Clear() {
  steps.clear();
  next = 0;
  // With the unplayed steps gone, the script ends in the state actually played, so a finger left
  // down can still take a Release.
  scriptedDown = down;
}

int ScriptedFinger::PendingFrames() const {
  int frames = 0;
  // A 30-frame move with 10 frames played, followed by a release, counts 20 + 1 = 21.
  for (std::size_t i = next; i < steps.size(); ++i) frames += steps[i].frames - steps[i].played;
  return frames;
}

void ScriptedFinger::Queue(TouchPhase phase, Vec2 at) {
  if (source == FingerSource::Touch) {
    input.QueueTouch(touchId, phase, at);
    return;
  }
  switch (phase) {
    case TouchPhase::Down:
      // A real mouse arrives at a point before its button goes down there.
      input.QueueMouseMove(at);
      input.QueueMouseButton(ButtonAction::Down, at);
      break;
    case TouchPhase::Move:
      input.QueueMouseMove(at);
      break;
    case TouchPhase::Up:
      input.QueueMouseButton(ButtonAction::Up, at);
      break;
  }
}

void ScriptedFinger::Feed(Input& target) {
  SA_ASSERT(&target == &input, "input: a ScriptedFinger feeds the Input it was made for");
  if (IsIdle()) {
    // Keep the buffer, drop the played steps.
    steps.clear();
    next = 0;
    return;
  }
  Step& step = steps[next];
  // The start is taken when the step begins to play, since the steps before it decide where the
  // finger is.
  if (step.played == 0) step.from = position;
  ++step.played;
  switch (step.kind) {
    case StepKind::Press:
      position = step.target;
      down = true;
      Queue(TouchPhase::Down, position);
      break;
    case StepKind::Move: {
      const float t = static_cast<float>(step.played) / static_cast<float>(step.frames);
      // Moving x from 0 to 100 over 4 frames gives 25, 50, 75 and then the target itself, so
      // rounding cannot shift the arrival point.
      position = step.played == step.frames ? step.target : step.from + (step.target - step.from) * t;
      Queue(TouchPhase::Move, position);
      break;
    }
    case StepKind::Wait:
      break;
    case StepKind::Release:
      down = false;
      Queue(TouchPhase::Up, position);
      break;
  }
  if (step.played == step.frames) ++next;
}

}  // namespace sa
