#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa {

/// Registers the audio components content may name: "AudioSource" and "AudioListenerComponent".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace sa
