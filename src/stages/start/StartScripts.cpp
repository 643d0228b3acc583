#include "stages/start/StartScripts.h"

#include "platform/content/ComponentRegistry.h"

void RegisterStartScripts(sa::ComponentRegistry& registry) { (void)registry; }
