#include "ui/SkinComponents.h"

#include "platform/content/ComponentRegistry.h"

void RegisterSkinComponents(sa::ComponentRegistry& registry) { (void)registry; }
