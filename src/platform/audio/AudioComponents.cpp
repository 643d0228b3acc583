/*
 * Adds both audio component types to the given registry, the source before the listener.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioListenerComponent.h"
#include "platform/audio/AudioSource.h"

namespace sa {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>();
  registry.Register<AudioListenerComponent>();
}

}  // namespace sa
