#pragma once
#include "platform/base/Math.h"

namespace sa {

/// Stage of a pointer as the interface sees it.
enum class UiPointerPhase { Down, Held, Up };

/// A pointer event handed to the interface: which finger, what happened, and where, in screen
/// pixels of the interface's screen (the logical 1080 × 2340 screen; origin bottom-left, y up).
struct UiPointer {
  int fingerId = 0;                             ///< which finger (0 for the first or the mouse)
  UiPointerPhase phase = UiPointerPhase::Down;  ///< what happened
  Vec2 position{0, 0};                          ///< screen pixels
};

}  // namespace sa
