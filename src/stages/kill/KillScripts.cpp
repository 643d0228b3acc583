#include "stages/kill/KillScripts.h"

#include "platform/content/ComponentRegistry.h"

void RegisterKillScripts(sa::ComponentRegistry& registry) { (void)registry; }
