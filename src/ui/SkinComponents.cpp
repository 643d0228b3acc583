/*
 * Hands the skin interface's component types to the registry, one Register call per type; a new
 * skin component needs its own call here.
 */
#include "ui/SkinComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/AgentSkinPanel.h"
#include "ui/NewAgentPanel.h"
#include "ui/SkinButton.h"
#include "ui/SkinButton1.h"
#include "ui/SkinController.h"

void RegisterSkinComponents(sa::ComponentRegistry& registry) {
  registry.Register<SkinController>();
  registry.Register<AgentSkinPanel>();
  registry.Register<SkinButton>();
  registry.Register<SkinButton1>();
  registry.Register<NewAgentPanel>();
}
