#pragma once
#include "platform/content/ComponentRegistry.h"

/// Registers the interface's panels and small components that content may name ("FailedPanel",
/// "PausePanel", "SettingPanel", "SelectImage", "RoundClear", "ShakeUI",
/// "WorldCanvasController"), the skin panels and the tutorial, and sets the interface's listeners
/// to the game flow (`RegisterFlowListeners`). The engine's interface components (Canvas, UiRect,
/// Image, Text, Slider, Button) come with the other engine components; the HUD managers are
/// registered with the other managers.
void RegisterInterfaceComponents(sa::ComponentRegistry& registry);

/// Sets the game flow's listeners to the interface's managers, in the one order the flow calls
/// them (written down where it is set). Repeating it sets the same list again.
void RegisterFlowListeners();
