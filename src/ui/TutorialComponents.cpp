/*
 * Makes the tutorial manager and the tutorial panel known to the given component registry.
 */
#include "ui/TutorialComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialPanel.h"

void RegisterTutorialComponents(sa::ComponentRegistry& registry) {
  registry.Register<TutorialManager>();
  registry.Register<TutorialPanel>();
}
