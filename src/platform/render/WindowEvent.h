#pragma once
#include <cstdint>

#include "platform/base/Math.h"

namespace sa::render {

/// The keys the game reacts to; every other key is dropped by the window.
enum class Key { Escape, F11, F12 };

/// Mouse buttons, as reported by pointer events.
enum class MouseButton { Left, Middle, Right };

/// What a `WindowEvent` reports.
enum class WindowEventType {
  Quit,         ///< the user closed the window or the session asked to quit
  Resized,      ///< `width`/`height` hold the new size in window pixels
  KeyDown,      ///< `key` was pressed (auto-repeat is dropped)
  PointerDown,  ///< `button` went down at `position`
  PointerUp,    ///< `button` went up at `position`
  PointerMove,  ///< the mouse moved to `position`
  FingerDown,   ///< finger `fingerId` touched at `position`
  FingerUp,     ///< finger `fingerId` lifted at `position`
  FingerMove,   ///< finger `fingerId` moved to `position`
  FocusLost,
  FocusGained,
  Minimized,
  Restored,
};

/// One input or window event in the game's own terms. Positions are logical screen pixels
/// (1080 × 2340, origin bottom-left, y up); points in the letterbox bars lie outside that range.
struct WindowEvent {
  WindowEventType type = WindowEventType::Quit;
  Key key = Key::Escape;                   ///< for `KeyDown`
  MouseButton button = MouseButton::Left;  ///< for `PointerDown` / `PointerUp`
  Vec2 position{0, 0};                     ///< logical screen pixels, for pointer and finger events
  std::int64_t fingerId = 0;               ///< for finger events; stable while the finger is down
  int width = 0;                           ///< for `Resized`: window width in pixels
  int height = 0;                          ///< for `Resized`: window height in pixels
};

}  // namespace sa::render
