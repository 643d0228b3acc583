#pragma once
#include <functional>

namespace sa {
class Component;
class GameObject;
class UiRect;
}  // namespace sa

/// Wires the panels' controls: content says where a control is, the panel that owns it says
/// what a click does.
class UiControls {
 public:
  /// Runs `action` on every click of the button on `control`'s object (or its nearest ancestor
  /// with one), after the interface click sound. False when there is no such button.
  static bool Bind(sa::GameObject* control, std::function<void()> action);
  /// `Bind` for a control given by one of its components (an image).
  static bool Bind(sa::Component* control, std::function<void()> action);
  /// The rectangle of the object `element` sits on, or nullptr (also for nullptr).
  static sa::UiRect* RectOf(sa::Component* element);
};
