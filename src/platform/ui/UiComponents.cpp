/*
 * Binds each component type to the name content uses for it; these strings must stay in step with
 * existing content, or its components will not be found.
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
  registry.Register<Canvas>("Canvas");
  registry.Register<UiRect>("UiRect");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Slider>("Slider");
  registry.Register<Button>("Button");
}

}  // namespace sa
