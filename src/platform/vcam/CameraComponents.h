#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa {

/// Registers the camera components content may name: "VirtualCamera" and "CameraLens".
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace sa
