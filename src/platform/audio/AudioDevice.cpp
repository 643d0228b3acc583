/*
 * Keeps the bookkeeping shared by the audio back ends and tells them of changes through the
 * `On...` hooks. Sources live in reusable slots of `voices`, and an id pairs a slot index with a
 * generation so that stale ids are recognised. The property setters copy the current state, change
 * one field and go through `SetState`, which validates it and notifies the back end. Playback
 * changes go through `Start` and `Halt`, while `Update` moves time and turns expired delays into
 * starts.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/audio/ClipLibrary.h"
#include "platform/base/Assert.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

// Float deltas summed frame by frame land a hair off the exact time; what is owed within a
// microsecond is due now, or a 0.5 s delay fed 0.1 s frames would slip by a whole frame.
constexpr double DueEpsilon = 1e-6;

constexpr const char* DeadSource = "audio: the source was destroyed (test IsValid before using its id)";

}  // namespace

AudioDevice::AudioDevice(const ClipLibrary& clips) : clips(clips) {}

AudioDevice::~AudioDevice() = default;

AudioSourceState AudioDevice::Checked(const AudioSourceState& state) const {
  SA_ASSERT(std::isfinite(state.pitch) && state.pitch > 0, "audio: pitch must be a positive number");
  SA_ASSERT(std::isfinite(state.volume), "audio: volume must be a number");
  SA_ASSERT(!state.clip.IsValid() || clips.Contains(state.clip), "audio: the clip is not in this library");
  SA_ASSERT(state.minDistance > 0 && state.maxDistance >= state.minDistance,
            "audio: need 0 < minDistance <= maxDistance");
  AudioSourceState checked = state;
  checked.volume = std::clamp(state.volume, 0.0f, 1.0f);
  checked.spatialBlend = std::clamp(state.spatialBlend, 0.0f, 1.0f);
  if (!(checked.pitch > 0)) checked.pitch = 1;  // release builds: keep the mixers away from 0 and NaN
  if (!clips.Contains(checked.clip)) checked.clip = ClipId{};
  return checked;
}

// The index alone is not enough, because slots are reused. After slot 3 is destroyed at generation
// 1 its generation is 2, so the old id {3, 1} no longer matches even when a new source lives
// there. The pointer is good only until `voices` grows.
AudioDevice::Voice* AudioDevice::Find(AudioSourceId id) {
  if (id.index >= voices.size()) return nullptr;
  Voice& voice = voices[id.index];
  return voice.live && voice.generation == id.generation ? &voice : nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(AudioSourceId id) const {
  return const_cast<AudioDevice*>(this)->Find(id);
}

bool AudioDevice::IsValid(AudioSourceId id) const { return Find(id) != nullptr; }

// Takes the most recently freed slot, or appends one when the free list is empty. A reused slot
// keeps its generation, which `DestroySource` already raised; the playback fields are reset here.
Result<AudioSourceId> AudioDevice::CreateSource(const AudioSourceState& state) {
  std::uint32_t slot = firstFree;
  if (slot == UINT32_MAX) {
    slot = static_cast<std::uint32_t>(voices.size());
    voices.emplace_back();
  } else {
    firstFree = voices[slot].nextFree;
  }
  Voice& voice = voices[slot];
  voice.state = Checked(state);
  voice.live = true;
  voice.playing = false;
  voice.delayLeft = -1;
  voice.playhead = 0;
  voice.nextFree = UINT32_MAX;
  // The hook runs with the slot filled in and live, so it can read the voice's state. On failure
  // the slot goes back to the head of the free list and `liveCount` stays unchanged; no id was
  // handed out, so the generation can stay too.
  if (Result<void> created = OnCreateVoice(slot); !created) {
    voice.live = false;
    voice.nextFree = firstFree;
    firstFree = slot;
    return created.GetError();
  }
  ++liveCount;
  return AudioSourceId{slot, voice.generation};
}

void AudioDevice::DestroySource(AudioSourceId id) {
  if (!id.IsSet()) return;
  Voice* voice = Find(id);
  SA_ASSERT(voice, DeadSource);
  if (!voice) return;
  // The back end is told to stop, then to release, while the slot still holds its state; only
  // afterwards is the slot cleared and put on the free list.
  Halt(id.index);
  OnDestroyVoice(id.index);
  voice->live = false;
  voice->state = {};
  ++voice->generation;
  voice->nextFree = firstFree;
  firstFree = id.index;
  --liveCount;
}

const AudioSourceState& AudioDevice::GetState(AudioSourceId id) const {
  // Gives release builds something to refer to when the id is dead; it holds the default
  // properties.
  static const AudioSourceState none;
  const Voice* voice = Find(id);
  SA_ASSERT(voice, DeadSource);
  return voice ? voice->state : none;
}

void AudioDevice::SetState(AudioSourceId id, const AudioSourceState& state) {
  Voice* voice = Find(id);
  SA_ASSERT(voice, DeadSource);
  if (!voice) return;
  const AudioSourceState checked = Checked(state);
  const bool clipChanged = checked.clip != voice->state.clip;
  // Stopping comes before the new state is stored, so `OnStop` still sees the old clip, while
  // `OnClipChanged` and `OnPropertiesChanged` see the new one. Setting the same clip again does
  // not interrupt playback.
  if (clipChanged) Halt(id.index);
  voice->state = checked;
  if (clipChanged) OnClipChanged(id.index);
  OnPropertiesChanged(id.index);
}

void AudioDevice::SetClip(AudioSourceId id, ClipId clip) {
  AudioSourceState state = GetState(id);
  state.clip = clip;
  SetState(id, state);
}

bool AudioDevice::SetClip(AudioSourceId id, std::string_view clipName) {
  SA_ASSERT(IsValid(id), DeadSource);
  if (!IsValid(id)) return false;
  const ClipId clip = clips.Find(clipName);
  if (!clip.IsValid()) {
    log::Warning("audio: no clip named \"" + std::string(clipName) + "\"; the source is left without a clip");
  }
  SetClip(id, clip);
  return clip.IsValid();
}

void AudioDevice::SetVolume(AudioSourceId id, float volume) {
  AudioSourceState state = GetState(id);
  state.volume = volume;
  SetState(id, state);
}

void AudioDevice::SetPitch(AudioSourceId id, float pitch) {
  AudioSourceState state = GetState(id);
  state.pitch = pitch;
  SetState(id, state);
}

void AudioDevice::SetLoop(AudioSourceId id, bool loop) {
  AudioSourceState state = GetState(id);
  state.loop = loop;
  SetState(id, state);
}

void AudioDevice::SetSpatialBlend(AudioSourceId id, float blend) {
  AudioSourceState state = GetState(id);
  state.spatialBlend = blend;
  SetState(id, state);
}

void AudioDevice::SetPosition(AudioSourceId id, const Vec3& position) {
  AudioSourceState state = GetState(id);
  state.position = position;
  SetState(id, state);
}

// Any pending delay is dropped first. `OnStart` can be called on a voice that is already playing,
// without an `OnStop` before it, so a back end has to restart from the beginning there.
void AudioDevice::Start(std::uint32_t slot) {
  Voice& voice = voices[slot];
  voice.delayLeft = -1;
  voice.playhead = 0;
  voice.playing = voice.state.clip.IsValid();
  if (voice.playing) OnStart(slot);
}

// Also runs for voices that are not playing, so `OnStop` must tolerate an already stopped voice.
void AudioDevice::Halt(std::uint32_t slot) {
  Voice& voice = voices[slot];
  voice.playing = false;
  voice.delayLeft = -1;
  voice.playhead = 0;
  OnStop(slot);
}

void AudioDevice::Play(AudioSourceId id) {
  SA_ASSERT(IsValid(id), DeadSource);
  if (IsValid(id)) Start(id.index);
}

void AudioDevice::PlayDelayed(AudioSourceId id, float seconds) {
  SA_ASSERT(std::isfinite(seconds) && seconds >= 0, "audio: a delay is a non-negative number of seconds");
  Voice* voice = Find(id);
  SA_ASSERT(voice, DeadSource);
  if (!voice) return;
  Halt(id.index);
  // A zero delay starts now instead of waiting for the next `Update`.
  if (!(seconds > 0)) {
    Start(id.index);
    return;
  }
  // Without a clip no delay is recorded, so `IsDelayed` stays false.
  if (voice->state.clip.IsValid()) voice->delayLeft = seconds;
}

void AudioDevice::Stop(AudioSourceId id) {
  SA_ASSERT(IsValid(id), DeadSource);
  if (IsValid(id)) Halt(id.index);
}

bool AudioDevice::IsPlaying(AudioSourceId id) const {
  const Voice* voice = Find(id);
  SA_ASSERT(voice, DeadSource);
  // The pending delay is tested first, so the back end is asked only about voices that are not
  // waiting to start.
  return voice && voice->delayLeft < 0 && OnQueryPlaying(id.index);
}

bool AudioDevice::IsDelayed(AudioSourceId id) const {
  const Voice* voice = Find(id);
  SA_ASSERT(voice, DeadSource);
  return voice && voice->delayLeft >= 0;
}

void AudioDevice::SetListener(const AudioListener& newListener) {
  SA_ASSERT(glm::length(glm::cross(newListener.up, newListener.forward)) > 1e-6f,
            "audio: the listener's forward and up must be non-zero and not parallel");
  listener = newListener;
  OnListenerChanged();
}

void AudioDevice::SetMasterVolume(float volume) {
  SA_ASSERT(std::isfinite(volume), "audio: master volume must be a number");
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  OnMasterChanged();
}

void AudioDevice::SetMuted(bool newMuted) {
  muted = newMuted;
  OnMasterChanged();
}

void AudioDevice::Pause() {
  if (paused) return;
  paused = true;
  OnPauseChanged();
}

void AudioDevice::Resume() {
  if (!paused) return;
  paused = false;
  OnPauseChanged();
}

// Converts seconds to frames of the clip: 0.5 s at pitch 2 and 44100 Hz moves the playhead by
// 44100 frames. The clip must be valid, since it is looked up without a check.
bool AudioDevice::AdvancePlayhead(Voice& voice, double seconds) const {
  const AudioClip& clip = clips.Get(voice.state.clip);
  const auto frames = static_cast<double>(clip.FrameCount());
  voice.playhead += seconds * voice.state.pitch * clip.sampleRate;
  // The tolerance is in seconds, so it is scaled to frames: about 0.044 frames at 44100 Hz.
  if (voice.playhead < frames - DueEpsilon * clip.sampleRate) return true;
  if (voice.state.loop) {
    // Keeps the overshoot so that loops do not drift: a playhead of 120 in a 100-frame clip
    // continues at 20.
    voice.playhead = std::fmod(voice.playhead, frames);
    return true;
  }
  voice.playing = false;
  voice.playhead = 0;
  return false;
}

void AudioDevice::Update(float realDeltaSeconds) {
  SA_ASSERT(std::isfinite(realDeltaSeconds) && realDeltaSeconds >= 0,
            "audio: Update takes the real frame delta in seconds, >= 0");
  const double delta = std::isfinite(realDeltaSeconds) ? std::max(0.0f, realDeltaSeconds) : 0.0;
  // Runs before the delays are counted down, so a voice whose delay ends in this frame is not
  // advanced by the same delta.
  OnAdvance(delta);
  if (paused) return;
  for (std::uint32_t slot = 0; slot < voices.size(); ++slot) {
    Voice& voice = voices[slot];
    if (!voice.live || voice.delayLeft < 0) continue;
    voice.delayLeft -= delta;
    // `Start` sets `delayLeft` back to -1, so the voice is started once. A 0.5 s delay fed 0.1 s
    // frames starts in the fifth `Update`.
    if (voice.delayLeft <= DueEpsilon) Start(slot);
  }
}

}  // namespace sa
