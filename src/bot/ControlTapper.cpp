#include "bot/ControlTapper.h"

#include "platform/render/ScreenMapping.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sa::bot {
namespace {

// Fractions of a control's rectangle tried in turn, from the middle outwards, stopping just short
// of the edges where a rounded shape has no face.
constexpr float Fractions[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f, 0.04f, 0.96f};
// Logical pixels between the points tried when looking for a bare spot of the interface.
constexpr float InertSearchStep = 60;

const Button* ButtonOf(const GameObject& control) {
  for (const GameObject* at = &control; at; at = at->Parent()) {
    if (const Button* button = at->GetComponent<Button>()) return button;
  }
  return nullptr;
}

}  // namespace

std::optional<Vec2> ControlTapper::TapPoint(UiSystem& ui, const GameObject& control) {
  const Button* button = ButtonOf(control);
  if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
  UiRect* handler = button->GetGameObject().GetComponent<UiRect>();
  const UiRect* shape = control.GetComponent<UiRect>();
  if (!handler || !shape) return std::nullopt;
  // Laid out fresh, so the bounds read below are this frame's.
  ui.UpdateLayout();
  const Rect2 bounds = shape->ScreenBounds();
  for (float fy : Fractions) {
    for (float fx : Fractions) {
      const Vec2 point{bounds.min.x + (bounds.max.x - bounds.min.x) * fx,
                       bounds.min.y + (bounds.max.y - bounds.min.y) * fy};
      if (ui.PressTarget(point) == handler) return point;
    }
  }
  return std::nullopt;
}

std::optional<Vec2> ControlTapper::InertPoint(UiSystem& ui) {
  for (float y = InertSearchStep / 2; y < render::ScreenMapping::LogicalHeight; y += InertSearchStep) {
    for (float x = InertSearchStep / 2; x < render::ScreenMapping::LogicalWidth; x += InertSearchStep) {
      if (!ui.IsOverElement({x, y})) continue;
      const UiRect* target = ui.PressTarget({x, y});
      if (!target || !target->GetButton()) return Vec2{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace sa::bot
