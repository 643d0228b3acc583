#pragma once

namespace sa {

class Input;

/// A source that queues raw events at the start of every input phase (scripted fingers, the
/// autoplayer), through the same `Input::Queue…` calls the window layer uses.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  /// Queues this frame's raw events into `input`.
  virtual void Feed(Input& input) = 0;
};

}  // namespace sa
