#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/PointerEvent.h"
#include "platform/time/EngineSystem.h"

namespace sa {

class InputFeed;
class PointerListener;

/// A mouse button's change.
enum class ButtonAction { Down, Up };
/// A touch's change as the window system reports it.
enum class TouchPhase { Down, Move, Up };

/// Turns raw mouse and touch events into the frame's finger events. The window layer (or a
/// feed) queues raw events with positions already in logical pixels; `OnInput` turns what was
/// queued since the last frame into, in order: a Down or an Up for every press and lift in the
/// order they happened, then a Held for every finger still down (by finger id), so a finger
/// gets Down and Held on its first frame, Held on each following one and Up on its last. A
/// press and lift within one frame give Down then Up. The mouse (left button) and each touch
/// are fingers alike; finger ids are the lowest free from 0, so the mouse and a single touch
/// produce the same events. Listeners are told in event order.
class Input final : public EngineSystem {
 public:
  /// An input system with no finger down.
  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The left mouse button went down or up at `position` (logical pixels).
  void QueueMouseButton(ButtonAction action, Vec2 position);
  /// The mouse moved to `position` (logical pixels), with or without the button down.
  void QueueMouseMove(Vec2 position);
  /// Touch `touchId` (the window system's id) changed at `position` (logical pixels).
  void QueueTouch(std::int64_t touchId, TouchPhase phase, Vec2 position);
  /// Lifts every finger at its last position on the next frame (focus lost, window hidden).
  void QueueReleaseAll();

  /// Turns the queued raw events into this frame's events and tells the listeners.
  void OnInput(const Time& time) override;

  /// This frame's events, in order; valid until the next `OnInput`.
  std::span<const PointerEvent> FrameEvents() const { return events; }
  /// The mouse position, or the first finger's while a touch is down; logical pixels.
  Vec2 PrimaryPointerPosition() const { return primaryPosition; }
  /// True while at least one finger (or the mouse button) is down, as of this frame.
  bool IsPointerDown() const { return !fingers.empty(); }
  /// Fingers down as of this frame.
  std::size_t FingerCount() const { return fingers.size(); }

  /// Adds a listener, told from the next event on (not owned; remove it before it dies).
  void AddListener(PointerListener& listener);
  /// Removes a listener; safe from inside a handler.
  void RemoveListener(PointerListener& listener);
  /// Adds a feed asked for raw events at the start of every `OnInput` (not owned).
  void AddFeed(InputFeed& feed);
  /// Removes a feed; safe from inside its own `Feed`.
  void RemoveFeed(InputFeed& feed);

 private:
  enum class Source { Mouse, Touch };
  struct Raw {
    Source source = Source::Mouse;
    TouchPhase phase = TouchPhase::Move;
    std::int64_t touchId = 0;
    Vec2 position{0, 0};
    bool releaseAll = false;
  };
  struct Finger {
    Source source = Source::Mouse;
    std::int64_t touchId = 0;
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};
  };

  void Apply(const Raw& raw);
  Finger* FindFinger(Source source, std::int64_t touchId);
  int LowestFreeFingerId() const;
  void Lift(std::size_t index, Vec2 position);
  void Dispatch(const PointerEvent& event);

  std::vector<Raw> queued;
  std::vector<Raw> applying;
  std::vector<Finger> fingers;
  std::vector<PointerEvent> events;
  std::vector<PointerListener*> listeners;
  std::vector<InputFeed*> feeds;
  Vec2 primaryPosition{0, 0};
  int dispatching = 0;
};

}  // namespace sa
