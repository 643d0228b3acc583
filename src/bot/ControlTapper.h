#pragma once
#include <optional>

#include "platform/base/Math.h"

namespace sa {
class GameObject;
class UiSystem;
}  // namespace sa

namespace sa::bot {

/// Finds where a finger must touch to press an interface control, asking the interface's own
/// routing rule (`UiSystem::PressTarget`) what a press at each point tried would reach.
class ControlTapper {
 public:
  /// A point where a press reaches the button of `control` (on its object or its nearest
  /// ancestor with one), or nothing when that button is missing, inactive, not interactable,
  /// or covered everywhere by something in front.
  static std::optional<Vec2> TapPoint(UiSystem& ui, const GameObject& control);
  /// A point over the interface where a press reaches no button, for taps that only need to
  /// land on the interface (dismissing a tutorial card); nothing when there is none.
  static std::optional<Vec2> InertPoint(UiSystem& ui);
};

}  // namespace sa::bot
