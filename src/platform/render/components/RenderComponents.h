#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa::render {

/// Registers the rendering components content may name: "MeshRenderer", "ParticleEffect",
/// "LineRenderer" and "TrailRenderer".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace sa::render
