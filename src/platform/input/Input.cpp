/*
 * Raw mouse and touch changes wait in a buffer until OnInput, which runs the feeds, swaps the
 * buffer out, applies each raw event to the finger table and then dispatches the result. Down and
 * Up events are appended while the raw events are applied, and the Held events follow. Feeds and
 * listeners may unregister from their own callbacks, because removal then leaves a null slot that
 * OnInput erases once its loop has ended.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/input/InputFeed.h"
#include "platform/input/PointerListener.h"

namespace sa {

Input::Input() {
  queued.reserve(32);
  applying.reserve(32);
  fingers.reserve(10);
  events.reserve(32);
}

void Input::QueueMouseButton(ButtonAction action, Vec2 position) {
  queued.push_back({.source = Source::Mouse,
                    .phase = action == ButtonAction::Down ? TouchPhase::Down : TouchPhase::Up,
                    .position = position});
}

void Input::QueueMouseMove(Vec2 position) {
  queued.push_back({.source = Source::Mouse, .phase = TouchPhase::Move, .position = position});
}

void Input::QueueTouch(std::int64_t touchId, TouchPhase phase, Vec2 position) {
  queued.push_back({.source = Source::Touch, .phase = phase, .touchId = touchId, .position = position});
}

void Input::QueueReleaseAll() { queued.push_back({.releaseAll = true}); }

// The mouse matches on source alone, since it is one finger at most. The result points into the
// fingers vector, so adding or erasing a finger invalidates it.
Input::Finger* Input::FindFinger(Source source, std::int64_t touchId) {
  for (Finger& finger : fingers) {
    if (finger.source == source && (source == Source::Mouse || finger.touchId == touchId)) return &finger;
  }
  return nullptr;
}

// Ids are reused: with 0, 1 and 2 down, lifting 1 gives the next press id 1 again.
int Input::LowestFreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used =
        std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.fingerId == id; });
    if (!used) return id;
  }
}

void Input::Lift(std::size_t index, Vec2 position) {
  // Copied because the erase shifts or destroys this element before the event is built.
  const Finger finger = fingers[index];
  fingers.erase(fingers.begin() + static_cast<std::ptrdiff_t>(index));
  events.push_back({finger.fingerId, PointerPhase::Up, position, finger.startPosition});
}

void Input::Apply(const Raw& raw) {
  if (raw.releaseAll) {
    while (!fingers.empty()) Lift(0, fingers.front().position);
    return;
  }
  // The mouse moves the primary position even with no button down; a touch does so only while it
  // holds finger id 0.
  if (raw.source == Source::Mouse) primaryPosition = raw.position;
  Finger* finger = FindFinger(raw.source, raw.touchId);
  if (finger && finger->fingerId == 0) primaryPosition = raw.position;

  switch (raw.phase) {
    case TouchPhase::Down:
      // A second down without an up (a lost event) is only a move.
      if (finger) {
        finger->position = raw.position;
        return;
      }
      fingers.push_back({raw.source, raw.touchId, LowestFreeFingerId(), raw.position, raw.position});
      // The check above ran before this finger existed, so a new finger 0 sets the primary
      // position here.
      if (fingers.back().fingerId == 0) primaryPosition = raw.position;
      events.push_back({fingers.back().fingerId, PointerPhase::Down, raw.position, raw.position});
      return;
    case TouchPhase::Move:
      if (finger) finger->position = raw.position;
      return;
    case TouchPhase::Up:
      if (finger) Lift(static_cast<std::size_t>(finger - fingers.data()), raw.position);
      return;
  }
}

void Input::OnInput(const Time& time) {
  (void)time;
  // Indexed because a feed may add another from inside Feed, which can reallocate the vector; the
  // new one is then asked in the same pass.
  for (std::size_t i = 0; i < feeds.size(); ++i) {
    if (feeds[i]) feeds[i]->Feed(*this);
  }
  std::erase(feeds, nullptr);

  events.clear();
  // Listeners may queue more raw events (a test harness, a tutorial); those belong to the next frame.
  applying.swap(queued);
  queued.clear();
  for (const Raw& raw : applying) Apply(raw);
  applying.clear();

  // Only the Held events from this index on are sorted. A press and lift within one frame keep
  // their order, and that finger gets no Held.
  const std::size_t lifts = events.size();
  for (const Finger& finger : fingers) {
    events.push_back({finger.fingerId, PointerPhase::Held, finger.position, finger.startPosition});
  }
  std::sort(events.begin() + static_cast<std::ptrdiff_t>(lifts), events.end(),
            [](const PointerEvent& a, const PointerEvent& b) { return a.fingerId < b.fingerId; });

  ++dispatching;
  for (const PointerEvent& event : events) Dispatch(event);
  --dispatching;
  if (dispatching == 0) std::erase(listeners, nullptr);
}

void Input::Dispatch(const PointerEvent& event) {
  // The count is fixed up front, so a listener added by a handler first hears the next event.
  const std::size_t count = listeners.size();
  for (std::size_t i = 0; i < count; ++i) {
    PointerListener* listener = listeners[i];
    if (!listener) continue;
    switch (event.phase) {
      case PointerPhase::Down:
        listener->OnFingerDown(event);
        break;
      case PointerPhase::Held:
        listener->OnFingerSet(event);
        break;
      case PointerPhase::Up:
        listener->OnFingerUp(event);
        break;
    }
  }
}

void Input::AddListener(PointerListener& listener) {
  if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
    listeners.push_back(&listener);
}

void Input::RemoveListener(PointerListener& listener) {
  auto it = std::find(listeners.begin(), listeners.end(), &listener);
  if (it == listeners.end()) return;
  // During dispatch the slot is only emptied, so the indices of the listeners still to be told stay put.
  if (dispatching > 0) {
    *it = nullptr;
  } else {
    listeners.erase(it);
  }
}

void Input::AddFeed(InputFeed& feed) {
  if (std::find(feeds.begin(), feeds.end(), &feed) == feeds.end()) feeds.push_back(&feed);
}

void Input::RemoveFeed(InputFeed& feed) {
  auto it = std::find(feeds.begin(), feeds.end(), &feed);
  // The slot is emptied even outside the feed loop, and the next OnInput erases it.
  if (it != feeds.end()) *it = nullptr;
}

}  // namespace sa
