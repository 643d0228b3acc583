#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSourceId.h"
#include "platform/audio/AudioSourceState.h"
#include "platform/base/Result.h"

namespace sa {

class ClipLibrary;

/// Which implementation a device is.
enum class AudioBackend { OpenAl, Null, Recording };

/// The engine's sound output: a set of sources that play clips of one `ClipLibrary`, a listener,
/// a master volume and a pause switch. Used from the main thread only.
///
/// Time inside a device moves only through `Update`, once per frame with the real (unscaled)
/// frame delta, so delays and the software back ends' clocks are deterministic.
///
/// Calls with an id that no longer names a live source are programmer errors: they assert in
/// debug builds and are ignored in release builds (queries then answer as for a stopped source).
class AudioDevice {
 public:
  /// `clips` must outlive the device.
  explicit AudioDevice(const ClipLibrary& clips);
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Which implementation this is.
  virtual AudioBackend Backend() const = 0;
  /// The clips sources can play.
  const ClipLibrary& Clips() const { return clips; }

  /// Creates a stopped source with `state`. Fails only when the back end runs out of sources.
  Result<AudioSourceId> CreateSource(const AudioSourceState& state = {});
  /// Stops and destroys the source; its id, and every copy, tests invalid from now on.
  /// An id that was never set is ignored, like deleting a null pointer.
  void DestroySource(AudioSourceId id);
  /// True while `id` names a live source of this device.
  bool IsValid(AudioSourceId id) const;
  /// Number of live sources.
  std::size_t SourceCount() const { return liveCount; }

  /// The source's current properties.
  const AudioSourceState& GetState(AudioSourceId id) const;
  /// Replaces every property at once (what a component does when its fields change). A new clip
  /// stops the source; the other properties apply to a playing source at once.
  void SetState(AudioSourceId id, const AudioSourceState& state);
  /// Sets the clip; a different clip stops the source. An invalid `ClipId` leaves it without clip.
  void SetClip(AudioSourceId id, ClipId clip);
  /// Sets the clip by exact name. Returns false, leaves the source without clip and logs one
  /// warning when the library has no such clip.
  bool SetClip(AudioSourceId id, std::string_view clipName);
  /// Linear gain, clamped to [0, 1].
  void SetVolume(AudioSourceId id, float volume);
  /// Playback-rate factor, > 0.
  void SetPitch(AudioSourceId id, float pitch);
  /// Whether the clip starts over at its end.
  void SetLoop(AudioSourceId id, bool loop);
  /// 0 = 2D, 1 = 3D; clamped to [0, 1].
  void SetSpatialBlend(AudioSourceId id, float blend);
  /// World position for 3D attenuation and panning.
  void SetPosition(AudioSourceId id, const Vec3& position);

  /// Plays the clip from its beginning (restarting it when it already plays) and cancels a
  /// pending delayed start. A source without clip stays stopped.
  void Play(AudioSourceId id);
  /// Stops the source now and starts it from the beginning once `seconds` (real time, >= 0) have
  /// passed through `Update`: it starts in the `Update` during which the delay runs out.
  void PlayDelayed(AudioSourceId id, float seconds);
  /// Stops playback and cancels a pending delayed start; the next `Play` starts from the beginning.
  void Stop(AudioSourceId id);
  /// True from `Play` (or the end of a delay) until `Stop` or, without looping, until the clip has
  /// played to its end (its length divided by the pitch). Stays true while the device is paused.
  bool IsPlaying(AudioSourceId id) const;
  /// True while a delayed start is pending.
  bool IsDelayed(AudioSourceId id) const;

  /// Where 3D sources are heard from.
  void SetListener(const AudioListener& listener);
  /// The current listener.
  const AudioListener& Listener() const { return listener; }
  /// Gain applied to everything, clamped to [0, 1].
  void SetMasterVolume(float volume);
  /// The master gain.
  float MasterVolume() const { return masterVolume; }
  /// Silences everything without changing any volume; sources keep playing.
  void SetMuted(bool muted);
  /// True while muted.
  bool IsMuted() const { return muted; }

  /// Freezes every source where it is (the game's pause): nothing advances, delays included, and
  /// playing sources still report playing. Sources started while paused begin on `Resume`.
  void Pause();
  /// Continues after `Pause`.
  void Resume();
  /// True between `Pause` and `Resume`.
  bool IsPaused() const { return paused; }

  /// Advances the device by one frame of `realDeltaSeconds` (>= 0, unscaled real time).
  void Update(float realDeltaSeconds);

  /// Expires when the device is destroyed, so an owner of a source can tell it is gone.
  std::weak_ptr<const void> LifetimeToken() const { return lifetime; }

 protected:
  /// One source slot. The software back ends advance `playhead`; OpenAL keeps its own.
  struct Voice {
    AudioSourceState state;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = UINT32_MAX;
    bool live = false;
    bool playing = false;   ///< started and neither stopped nor (by the software clock) finished
    double delayLeft = -1;  ///< real seconds until a delayed start; negative when none is pending
    double playhead = 0;    ///< frames into the clip, at the clip's own sample rate
  };

  /// The slots, indexed by `AudioSourceId::index`; dead slots have `live` false.
  std::vector<Voice>& Voices() { return voices; }
  const std::vector<Voice>& Voices() const { return voices; }
  /// Advances a software playhead by `seconds` at the voice's pitch; ends a non-looping voice
  /// that reaches its clip's end. Returns false when the voice finished.
  bool AdvancePlayhead(Voice& voice, double seconds) const;

  // Back-end hooks, called after the base has updated the voice's bookkeeping.
  /// A slot became live; may fail when the back end has no more sources.
  virtual Result<void> OnCreateVoice(std::uint32_t slot) = 0;
  /// A slot is about to die (already stopped).
  virtual void OnDestroyVoice(std::uint32_t slot) = 0;
  /// The voice's clip changed (the voice is stopped).
  virtual void OnClipChanged(std::uint32_t slot) { (void)slot; }
  /// Volume, pitch, loop, blend or position changed.
  virtual void OnPropertiesChanged(std::uint32_t slot) { (void)slot; }
  /// Playback starts from the beginning now.
  virtual void OnStart(std::uint32_t slot) { (void)slot; }
  /// Playback stops now.
  virtual void OnStop(std::uint32_t slot) { (void)slot; }
  /// Whether the voice is audibly playing (no delay pending). The software default is `playing`.
  virtual bool OnQueryPlaying(std::uint32_t slot) const { return voices[slot].playing; }
  /// The listener moved: every voice's spatial values changed.
  virtual void OnListenerChanged() {}
  /// Master volume or mute changed.
  virtual void OnMasterChanged() {}
  /// `Pause` or `Resume` took effect.
  virtual void OnPauseChanged() {}
  /// One frame passes, before delayed starts are resolved. Called while paused too (with the
  /// device frozen), so a recording keeps real time.
  virtual void OnAdvance(double realDeltaSeconds) = 0;

  /// Master gain after mute.
  float EffectiveMasterVolume() const { return muted ? 0.0f : masterVolume; }

 private:
  Voice* Find(AudioSourceId id);
  const Voice* Find(AudioSourceId id) const;
  void Start(std::uint32_t slot);
  void Halt(std::uint32_t slot);
  AudioSourceState Checked(const AudioSourceState& state) const;

  const ClipLibrary& clips;
  std::vector<Voice> voices;
  std::uint32_t firstFree = UINT32_MAX;
  std::size_t liveCount = 0;
  AudioListener listener;
  float masterVolume = 1;
  bool muted = false;
  bool paused = false;
  std::shared_ptr<const void> lifetime = std::make_shared<int>(0);
};

}  // namespace sa
