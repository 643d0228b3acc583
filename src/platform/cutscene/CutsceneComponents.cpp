/*
 * Hands the registry the CutscenePlayer type, which carries its own content name.
 */
#include "platform/cutscene/CutsceneComponents.h"

#include "platform/cutscene/CutscenePlayer.h"

namespace sa {

void RegisterCutsceneComponents(ComponentRegistry& registry) { registry.Register<CutscenePlayer>(); }

}  // namespace sa
