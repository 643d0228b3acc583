/*
 * Holds the placement, alpha and pointer handlers of one interface element and answers questions
 * about points on it. ContainsScreenPoint reads the frame UiSystem stored at its last layout,
 * while the two conversion methods compute a frame of their own and so include later changes. All
 * three invert a transform and return false when that fails.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiGraphic.h"

namespace sa {

UiRect::UiRect(const UiRectDef& def)
    : anchoring{def.anchorMin, def.anchorMax, def.pivot, def.anchoredPosition, def.sizeDelta},
      alpha(std::clamp(def.alpha, 0.0f, 1.0f)),
      raycastTarget(def.raycastTarget),
      blocksRaycasts(def.blocksRaycasts) {}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  anchoring.anchorMin = min;
  anchoring.anchorMax = max;
}

Vec3 UiRect::LocalScale() const { return GetTransform().LocalScale(); }
void UiRect::SetLocalScale(const Vec3& scale) { GetTransform().SetLocalScale(scale); }

void UiRect::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

bool UiRect::HandlesPointer() const {
  // Interactability is not checked, so an active button that ignores clicks still stops the event
  // from reaching an ancestor's handler.
  return (button && button->IsActiveAndEnabled()) || pointerDown.HasHandlers() || pointerUp.HasHandlers();
}

bool UiRect::ContainsScreenPoint(Vec2 screenPoint) const {
  Affine2 screenToLocal;
  if (!onScreen || !frame.localToScreen.Invert(screenToLocal)) return false;
  return frame.placement.rect.Contains(screenToLocal.Apply(screenPoint));
}

bool UiRect::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
  UiFrame now;
  Affine2 screenToLocal;
  if (!UiLayout::ComputeFrame(*this, now) || !now.localToScreen.Invert(screenToLocal)) return false;
  local = screenToLocal.Apply(screenPoint);
  return true;
}

bool UiRect::ScreenToAnchoredPosition(Vec2 screenPoint, Vec2& anchoredPosition) const {
  UiFrame now;
  Affine2 screenToParent;
  if (!UiLayout::ComputeFrame(*this, now) || !now.parentToScreen.Invert(screenToParent)) return false;
  // Parent point (30, 40) with the anchor reference at (10, 10) gives an anchored position of (20,
  // 30).
  anchoredPosition = screenToParent.Apply(screenPoint) - now.placement.anchorReference;
  return true;
}

void UiRect::OnDestroy() {
  // Elements on the same object are destroyed with it; whichever goes first unlinks the other.
  if (graphic) graphic->rect = nullptr;
  if (button) button->rect = nullptr;
  graphic = nullptr;
  button = nullptr;
}

}  // namespace sa
