#pragma once
#include <optional>

#include "platform/base/Math.h"

namespace sa {
class GameObject;
class UiRect;
class UiSystem;
}  // namespace sa

namespace sa::bot {

/// Finds where a finger must touch to press an interface control, by the interface's own
/// routing rule: a press goes to the front ray-cast target under the finger and bubbles up to
/// the first element that takes pointers.
class ControlTapper {
 public:
  /// The element a press at `point` (logical pixels) reaches, or nullptr.
  static UiRect* PressTarget(UiSystem& ui, Vec2 point);
  /// A point where a press reaches the button of `control` (on its object or its nearest
  /// ancestor with one), or nothing when that button is missing, inactive, not interactable,
  /// or covered everywhere by something in front.
  static std::optional<Vec2> TapPoint(UiSystem& ui, const GameObject& control);
  /// A point over the interface where a press reaches no button, for taps that only need to
  /// land on the interface (dismissing a tutorial card); nothing when there is none.
  static std::optional<Vec2> InertPoint(UiSystem& ui);
};

}  // namespace sa::bot
