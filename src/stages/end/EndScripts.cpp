#include "stages/end/EndScripts.h"

#include "platform/content/ComponentRegistry.h"

void RegisterEndScripts(sa::ComponentRegistry& registry) { (void)registry; }
