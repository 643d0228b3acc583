/*
 * Forwards each call to one device source, provided that both the device and the source still
 * exist. Every forwarding method goes through Live(), which returns null otherwise, so setters
 * then do nothing and queries return a default. Ownership moves with the voice, and a moved-from
 * voice is empty.
 */
#include "platform/audio/AudioVoice.h"

#include <utility>

namespace sa {

Result<AudioVoice> AudioVoice::Create(AudioDevice& device, const AudioSourceState& state) {
  Result<AudioSourceId> id = device.CreateSource(state);
  SA_RETURN_IF_ERROR(id);
  return AudioVoice(device, id.Value());
}

// The weak token lets the voice notice the device's end without keeping the device alive or
// touching its memory.
AudioVoice::AudioVoice(AudioDevice& device, AudioSourceId id)
    : device(&device), deviceLifetime(device.LifetimeToken()), id(id) {}

// The other voice loses its pointer and id, so its destructor can't destroy the source that now
// belongs here.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : device(std::exchange(other.device, nullptr)),
      deviceLifetime(std::move(other.deviceLifetime)),
      id(std::exchange(other.id, AudioSourceId{})) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  if (this != &other) {
    // The source held so far is released before its id is overwritten, as nothing else here would
    // free it. The self-check above keeps a self-move from destroying its own source.
    Destroy();
    device = std::exchange(other.device, nullptr);
    deviceLifetime = std::move(other.deviceLifetime);
    id = std::exchange(other.id, AudioSourceId{});
  }
  return *this;
}

AudioDevice* AudioVoice::Live() const {
  // The id is checked too: someone may have destroyed the source through the device directly.
  if (!device || deviceLifetime.expired() || !device->IsValid(id)) return nullptr;
  return device;
}

bool AudioVoice::IsValid() const { return Live() != nullptr; }

// Can be called repeatedly: the first call empties the voice, so later ones, including the
// destructor's, find no live device.
void AudioVoice::Destroy() {
  if (AudioDevice* live = Live()) live->DestroySource(id);
  device = nullptr;
  deviceLifetime.reset();
  id = {};
}

const AudioSourceState& AudioVoice::State() const {
  // Static because a reference is returned, which must stay valid after the call when there is no
  // source to refer to.
  static const AudioSourceState none;
  AudioDevice* live = Live();
  return live ? live->GetState(id) : none;
}

void AudioVoice::SetState(const AudioSourceState& state) {
  if (AudioDevice* live = Live()) live->SetState(id, state);
}

void AudioVoice::SetClip(ClipId clip) {
  if (AudioDevice* live = Live()) live->SetClip(id, clip);
}

bool AudioVoice::SetClip(std::string_view clipName) {
  AudioDevice* live = Live();
  return live && live->SetClip(id, clipName);
}

void AudioVoice::SetVolume(float volume) {
  if (AudioDevice* live = Live()) live->SetVolume(id, volume);
}

void AudioVoice::SetPitch(float pitch) {
  if (AudioDevice* live = Live()) live->SetPitch(id, pitch);
}

void AudioVoice::SetLoop(bool loop) {
  if (AudioDevice* live = Live()) live->SetLoop(id, loop);
}

void AudioVoice::SetSpatialBlend(float blend) {
  if (AudioDevice* live = Live()) live->SetSpatialBlend(id, blend);
}

void AudioVoice::SetPosition(const Vec3& position) {
  if (AudioDevice* live = Live()) live->SetPosition(id, position);
}

void AudioVoice::Play() {
  if (AudioDevice* live = Live()) live->Play(id);
}

void AudioVoice::PlayDelayed(float seconds) {
  if (AudioDevice* live = Live()) live->PlayDelayed(id, seconds);
}

void AudioVoice::Stop() {
  if (AudioDevice* live = Live()) live->Stop(id);
}

bool AudioVoice::IsPlaying() const {
  AudioDevice* live = Live();
  return live && live->IsPlaying(id);
}

}  // namespace sa
