#pragma once
#include "platform/content/ComponentRegistry.h"

/// Registers the interface's panels and small components that content may name ("FailedPanel",
/// "PausePanel", "SettingPanel", "SelectImage", "RoundClear", "ShakeUI",
/// "WorldCanvasController") together with the engine's interface components (Canvas, UiRect,
/// Image, Text, Slider, Button). The HUD managers are registered with the other managers.
void RegisterInterfaceComponents(sa::ComponentRegistry& registry);
