/*
 * Registers the component with its world's `AudioSystem` while enabled and removes it when
 * disabled; without a system, both do nothing.
 */
#include "platform/audio/AudioListenerComponent.h"

#include "platform/audio/AudioSystem.h"

namespace sa {

void AudioListenerComponent::DescribeFields(FieldList<AudioListenerComponent>& fields) { (void)fields; }

void AudioListenerComponent::OnEnable() {
  if (AudioSystem* system = AudioSystem::Of(GetWorld())) system->Add(*this);
}

void AudioListenerComponent::OnDisable() {
  if (AudioSystem* system = AudioSystem::Of(GetWorld())) system->Remove(*this);
}

}  // namespace sa
