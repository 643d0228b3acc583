/*
 * Fills a component registry with the four rendering types; a new one has to be added here before
 * content can create it through that registry.
 */
#include "platform/render/components/RenderComponents.h"

#include "platform/render/components/LineRenderer.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/render/components/ParticleEffect.h"
#include "platform/render/components/TrailRenderer.h"

namespace sa::render {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>();
  registry.Register<ParticleEffect>();
  registry.Register<LineRenderer>();
  registry.Register<TrailRenderer>();
}

}  // namespace sa::render
