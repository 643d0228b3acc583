#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioDevice.h"

namespace sa {

/// Owns one source of an `AudioDevice` and destroys it with itself: what an audio-source
/// component holds. Move-only. When the device goes first, the voice turns invalid and its calls
/// do nothing, so a component never reaches a destroyed device.
class AudioVoice {
 public:
  /// An empty voice, owning nothing.
  AudioVoice() = default;
  /// Creates a source with `state` on `device`; fails when the device has no source left.
  static Result<AudioVoice> Create(AudioDevice& device, const AudioSourceState& state = {});
  ~AudioVoice() { Destroy(); }
  AudioVoice(AudioVoice&& other) noexcept;
  AudioVoice& operator=(AudioVoice&& other) noexcept;
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  /// True while the voice owns a live source on a live device.
  bool IsValid() const;
  /// The owned source's id (unset when empty).
  AudioSourceId Id() const { return id; }
  /// Destroys the source now; the voice is empty afterwards.
  void Destroy();

  /// The source's properties (defaults when invalid).
  const AudioSourceState& State() const;
  /// `AudioDevice::SetState` on the owned source.
  void SetState(const AudioSourceState& state);
  /// `AudioDevice::SetClip` by id.
  void SetClip(ClipId clip);
  /// `AudioDevice::SetClip` by name; false when the name is unknown or the voice invalid.
  bool SetClip(std::string_view clipName);
  /// Linear gain, clamped to [0, 1].
  void SetVolume(float volume);
  /// Playback-rate factor, > 0.
  void SetPitch(float pitch);
  /// Whether the clip starts over at its end.
  void SetLoop(bool loop);
  /// 0 = 2D, 1 = 3D.
  void SetSpatialBlend(float blend);
  /// World position.
  void SetPosition(const Vec3& position);
  /// `AudioDevice::Play`.
  void Play();
  /// `AudioDevice::PlayDelayed`, real seconds.
  void PlayDelayed(float seconds);
  /// `AudioDevice::Stop`.
  void Stop();
  /// `AudioDevice::IsPlaying`; false when invalid.
  bool IsPlaying() const;

 private:
  AudioVoice(AudioDevice& device, AudioSourceId id);
  AudioDevice* Live() const;

  AudioDevice* device = nullptr;
  std::weak_ptr<const void> deviceLifetime;
  AudioSourceId id;
};

}  // namespace sa
