/*
 * Fills the caller's registry by handing it to one registration function per platform module; a
 * new component inside a module needs no change here, while a new module needs its own call.
 */
#include "app/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/cutscene/CutsceneComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/components/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/vcam/CameraComponents.h"

void RegisterEngineComponents(sa::ComponentRegistry& registry) {
  sa::render::RegisterRenderComponents(registry);
  sa::RegisterAnimationComponents(registry);
  sa::RegisterPhysicsComponents(registry);
  sa::RegisterAudioComponents(registry);
  sa::RegisterCameraComponents(registry);
  sa::RegisterCutsceneComponents(registry);
  sa::RegisterUiComponents(registry);
}
