/*
 * Fills the given registry with the engine's own component types: rendering, animation and physics
 * through one function each, the two audio types directly and without a name argument.
 */
#include "core/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/PhysicsComponents.h"
#include "platform/audio/AudioListenerComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/components/RenderComponents.h"

void RegisterEngineComponents(sa::ComponentRegistry& registry) {
  sa::render::RegisterRenderComponents(registry);
  sa::RegisterAnimationComponents(registry);
  sa::RegisterPhysicsComponents(registry);
  registry.Register<sa::AudioSource>();
  registry.Register<sa::AudioListenerComponent>();
}
