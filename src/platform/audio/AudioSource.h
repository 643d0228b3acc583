#pragma once
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceState.h"
#include "platform/audio/AudioVoice.h"
#include "platform/scene/Component.h"

namespace sa {

template <typename T>
class FieldList;
class AudioSystem;

/// A sound on a game object: plays one clip of the world's `AudioSystem` at the object's world
/// position. Its voice is made on the system's device the first time the component is enabled
/// while a system exists, and kept until the component is destroyed, so toggling an object does
/// not create device sources.
///
/// Lifecycle: enabling pushes the fields to the voice and, with `playOnAwake`, plays the clip;
/// disabling stops it (a pending delayed start too). Playback controls on a component that is
/// not active and enabled do nothing. Without an audio system the component keeps its fields
/// and never plays. The position follows the object once per frame, in the audio system's phase.
class AudioSource : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "AudioSource";
  /// Declares the designer fields: clip, volume, pitch, loop, spatialBlend, playOnAwake,
  /// minDistance, maxDistance.
  static void DescribeFields(FieldList<AudioSource>& fields);

  /// Name of the clip to play (exact, case-sensitive); empty for none.
  const std::string& Clip() const { return clip; }
  /// The clip's id in the system's library; invalid when the name is unknown or there is no system.
  ClipId ClipIdentity() const { return clipId; }
  /// Sets the clip by name; a different clip stops the source. An unknown name leaves the
  /// source without a clip and logs one warning.
  void SetClip(std::string_view name);
  /// Sets a clip of the system's library by id (invalid: none); ignored without a system.
  void SetClip(ClipId id);

  /// Linear gain in [0, 1] (clamped).
  float Volume() const { return volume; }
  void SetVolume(float value);
  /// Playback-rate factor, > 0 (2 plays an octave up and half as long).
  float Pitch() const { return pitch; }
  void SetPitch(float value);
  /// Whether the clip starts over at its end.
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  /// 0 = 2D (heard the same everywhere) to 1 = fully 3D; clamped to [0, 1].
  float SpatialBlend() const { return spatialBlend; }
  void SetSpatialBlend(float value);
  /// Whether enabling the component plays the clip.
  bool PlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }
  /// World units within which a 3D source plays at full volume (> 0).
  float MinDistance() const { return minDistance; }
  /// World units beyond which a 3D source gets no quieter (>= MinDistance).
  float MaxDistance() const { return maxDistance; }
  void SetDistances(float min, float max);

  /// Plays the clip from its beginning (restarting it), at the object's current position.
  void Play();
  /// Plays from the beginning once `seconds` of real time (>= 0) have passed; stops it until then.
  void PlayDelayed(float seconds);
  /// Stops playback and any pending delayed start.
  void Stop();
  /// True while the clip is heard: from `Play` (or the end of a delay) until `Stop`, disabling,
  /// or the end of a non-looping clip.
  bool IsPlaying() const;
  /// True while a delayed start is pending.
  bool IsDelayed() const;
  /// True while the component owns a source on a live audio device.
  bool HasVoice() const { return voice.IsValid(); }
  /// The device source this component owns, for `AudioDevice` queries; unset before the first bind.
  AudioSourceId VoiceId() const { return voice.Id(); }

  /// Binds to the world's audio system, sends the fields, and plays when `playOnAwake`.
  void OnEnable() override;
  /// Stops the sound (and a pending delayed start).
  void OnDisable() override;
  /// Frees the device source.
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  /// Makes the voice on `system`'s device when there is none (or the old device is gone).
  void Bind(AudioSystem& system);
  /// Binds, sends every field and joins the system's followed sources (without playing).
  void Attach(AudioSystem& system);
  /// Sends the current world position to the voice when it moved.
  void FollowObject();
  AudioSourceState State() const;
  void PushState();
  bool CanPlay();

  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;
  bool playOnAwake = true;
  float minDistance = 1;
  float maxDistance = 500;

  ClipId clipId;
  AudioVoice voice;
  Vec3 sentPosition{0, 0, 0};
};

}  // namespace sa
