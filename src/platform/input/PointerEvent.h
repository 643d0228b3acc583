#pragma once
#include "platform/base/Math.h"

namespace sa {

/// Stage of a finger in one frame.
enum class PointerPhase {
  Down,  ///< touched this frame
  Held,  ///< still touching: every frame it is down, its first frame included
  Up,    ///< lifted this frame
};

/// One finger event of a frame. Positions are logical screen pixels (1080 × 2340, origin
/// bottom-left, y up).
struct PointerEvent {
  int fingerId = 0;  ///< 0 for the first finger down (or the mouse), then the lowest free
  PointerPhase phase = PointerPhase::Down;
  Vec2 position{0, 0};       ///< where the finger is (for Up: where it lifted)
  Vec2 startPosition{0, 0};  ///< where it went down

  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace sa
