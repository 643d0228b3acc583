#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace sa {

class UiRect;

/// Creation parameters of a button.
struct ButtonDef {
  bool interactable = true;                       ///< false: never clicks
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};      ///< multiplied into the object's graphic while pressed
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};  ///< while not interactable
  float pressedScale = 0.95f;                     ///< multiplied into the scale while pressed
};

/// Clicks when a pointer goes down on it and comes up on it again. While pressed (and the
/// pointer is still over it) the object's graphic is tinted and the element shrinks slightly;
/// the feedback is applied when drawing, so it never fights a tween of colour or scale. Needs
/// the object's `UiRect`, added before it, and makes that rectangle a ray-cast target.
class Button final : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Button";
  /// A button set up as `def` says.
  explicit Button(const ButtonDef& def = {});

  /// Designer fields: "interactable", "pressedTint", "disabledTint" and "pressedScale". What a
  /// click does is wired in code by the component that owns the control.
  static void DescribeFields(FieldList<Button>& fields) {
    fields.Add("interactable", &Button::interactable)
        .Add("pressedTint", &Button::pressedTint)
        .Add("disabledTint", &Button::disabledTint)
        .Add("pressedScale", &Button::pressedScale);
  }

  /// True when the button can click.
  bool IsInteractable() const { return interactable; }
  /// A button that is not interactable still blocks the pointer but never clicks.
  void SetInteractable(bool value);
  /// Called on every click.
  UiEvent<>& OnClick() { return click; }
  /// True while a pointer that went down on it is still down and over it.
  bool IsPressed() const { return pressed && pointerInside; }

  /// Tint for the object's graphic this frame.
  Color CurrentTint() const;
  /// Scale factor for the element this frame.
  float CurrentScale() const;
  /// Sets the pressed tint.
  void SetPressedTint(const Color& tint) { pressedTint = tint; }
  /// Sets the tint shown while not interactable.
  void SetDisabledTint(const Color& tint) { disabledTint = tint; }
  /// Sets the scale factor shown while pressed.
  void SetPressedScale(float scale) { pressedScale = scale; }

  /// Links to the object's rectangle and makes it a ray-cast target.
  void Awake() override;
  /// Drops a press in progress.
  void OnDisable() override;
  /// Unlinks from the rectangle.
  void OnDestroy() override;

 private:
  friend class UiSystem;
  friend class UiRect;

  UiRect* rect = nullptr;
  UiEvent<> click;
  Color pressedTint;
  Color disabledTint;
  float pressedScale;
  bool interactable;
  bool pressed = false;
  bool pointerInside = false;
};

}  // namespace sa
