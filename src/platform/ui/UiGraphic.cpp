/*
 * Keeps a graphic and the rectangle on its object pointing at each other from Awake to OnDestroy,
 * so the interface pass can reach the graphic through its rectangle.
 */
#include "platform/ui/UiGraphic.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiRect.h"

namespace sa {

void UiGraphic::SetAlpha(float value) { color.a = std::clamp(value, 0.0f, 1.0f); }

void UiGraphic::Awake() {
  rect = GetGameObject().GetComponent<UiRect>();
  SA_ASSERT(rect, "ui: " + ObjectPath() + ": an Image or Text needs a UiRect on its object, added before it");
  SA_ASSERT(rect->graphic == nullptr,
            "ui: " + ObjectPath() + ": an object draws one graphic; this one already has an Image or Text");
  rect->graphic = this;
}

void UiGraphic::OnDestroy() {
  // Still null when Awake never ran.
  if (rect) rect->graphic = nullptr;
  rect = nullptr;
}

}  // namespace sa
