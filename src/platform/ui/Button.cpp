/*
 * Tracks a button's press state and derives the tint and scale that show it. Awake links the
 * button and its UiRect to each other, and OnDestroy undoes the link. The press flags are dropped
 * when the component is disabled or stops being interactable.
 */
#include "platform/ui/Button.h"

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"

namespace sa {

Button::Button(const ButtonDef& def)
    : pressedTint(def.pressedTint),
      disabledTint(def.disabledTint),
      pressedScale(def.pressedScale),
      interactable(def.interactable) {}

void Button::SetInteractable(bool value) {
  interactable = value;
  // Without this, a press already under way could show again if the button became interactable
  // before the pointer came up.
  if (!value) pressed = pointerInside = false;
}

Color Button::CurrentTint() const {
  if (!interactable) return disabledTint;
  if (IsPressed()) return pressedTint;
  return {1, 1, 1, 1};
}

float Button::CurrentScale() const { return interactable && IsPressed() ? pressedScale : 1.0f; }

void Button::Awake() {
  rect = GetGameObject().GetComponent<UiRect>();
  SA_ASSERT(rect, "ui: " + ObjectPath() + ": a Button needs a UiRect on its object, added before it");
  SA_ASSERT(rect->button == nullptr, "ui: " + ObjectPath() + ": an object has one Button");
  rect->button = this;
  rect->SetRaycastTarget(true);
}

void Button::OnDisable() { pressed = pointerInside = false; }

void Button::OnDestroy() {
  if (rect) rect->button = nullptr;
  rect = nullptr;
}

}  // namespace sa
