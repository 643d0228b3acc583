/*
 * Click wiring for panel controls: both `Bind` overloads end in one listener on the button found
 * from the control, which runs the interface feedback and then the panel's action.
 */
#include "ui/UiControls.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "ui/MainUiController.h"

bool UiControls::Bind(sa::GameObject* control, std::function<void()> action) {
  sa::Button* button = control ? control->GetComponentInParent<sa::Button>() : nullptr;
  if (!button) return false;
  button->OnClick().Add([action = std::move(action)] {
    // Looked up at click time, so a control may be bound before the HUD exists; without one the
    // action still runs.
    if (MainUiController* hud = MainUiController::Instance()) hud->SelectButton();
    action();
  });
  return true;
}

bool UiControls::Bind(sa::Component* control, std::function<void()> action) {
  return control && Bind(&control->GetGameObject(), std::move(action));
}

sa::UiRect* UiControls::RectOf(sa::Component* element) {
  return element ? element->GetGameObject().GetComponent<sa::UiRect>() : nullptr;
}
