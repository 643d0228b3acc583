#include "ui/InterfaceComponents.h"

#include "platform/ui/UiComponents.h"
#include "ui/FailedPanel.h"
#include "ui/PausePanel.h"
#include "ui/RoundClear.h"
#include "ui/SelectImage.h"
#include "ui/SettingPanel.h"
#include "ui/ShakeUI.h"
#include "ui/SkinComponents.h"
#include "ui/TutorialComponents.h"
#include "ui/WorldCanvasController.h"

void RegisterInterfaceComponents(sa::ComponentRegistry& registry) {
  sa::RegisterUiComponents(registry);
  registry.Register<FailedPanel>("FailedPanel");
  registry.Register<PausePanel>("PausePanel");
  registry.Register<SettingPanel>("SettingPanel");
  registry.Register<SelectImage>("SelectImage");
  registry.Register<RoundClear>("RoundClear");
  registry.Register<ShakeUI>("ShakeUI");
  registry.Register<WorldCanvasController>("WorldCanvasController");
  RegisterSkinComponents(registry);
  RegisterTutorialComponents(registry);
}
