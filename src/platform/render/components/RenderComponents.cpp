/*
 * Binds the four component types to the names content uses for them; the string is the key, so
 * renaming a class here need not change it.
 */
#include "platform/render/components/RenderComponents.h"

#include "platform/render/components/LineRenderer.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleEffect.h"
#include "platform/render/components/TrailRenderer.h"

namespace sa::render {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ParticleEffect>("ParticleEffect");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<TrailRenderer>("TrailRenderer");
}

}  // namespace sa::render
