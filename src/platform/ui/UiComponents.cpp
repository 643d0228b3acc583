/*
 * Adds the canvas, rectangle, graphic and control types to the registry it is given, one call per
 * type, so a new component needs its own line.
 */
#include "platform/ui/UiComponents.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace sa {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<UiRect>();
  registry.Register<Image>();
  registry.Register<Text>();
  registry.Register<Slider>();
  registry.Register<Button>();
}

}  // namespace sa
