/*
 * Keeps a component's fields, which content or setters write, in step with one voice on the audio
 * device. Enabling checks the fields, makes a voice if there is none, sends it the whole state and
 * joins the system's list; after that, setters change a field and pass it on, and the system calls
 * FollowObject in each frame's render phase. The fields outlive the voice, so a source without one
 * still accepts changes and hands them over at the next bind.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Assert.h"
#include "platform/content/FieldList.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sa {

void AudioSource::DescribeFields(FieldList<AudioSource>& fields) {
  fields.Add("clip", &AudioSource::clip)
      .Add("volume", &AudioSource::volume)
      .Add("pitch", &AudioSource::pitch)
      .Add("loop", &AudioSource::loop)
      .Add("spatialBlend", &AudioSource::spatialBlend)
      .Add("playOnAwake", &AudioSource::playOnAwake)
      .Add("minDistance", &AudioSource::minDistance)
      .Add("maxDistance", &AudioSource::maxDistance);
}

// The position is the last one sent, not the transform's current one, so callers that want the
// object's present place must refresh sentPosition first.
AudioSourceState AudioSource::State() const {
  return {.clip = clipId,
          .volume = volume,
          .pitch = pitch,
          .loop = loop,
          .spatialBlend = spatialBlend,
          .position = sentPosition,
          .minDistance = minDistance,
          .maxDistance = maxDistance};
}

void AudioSource::Bind(AudioSystem& system) {
  // Content writes the fields directly, so they are checked here too; a bad value in a scene is a
  // log line and a sane default, not a stopped game.
  volume = std::clamp(volume, 0.0f, 1.0f);
  spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
  // Written as a negated test so that NaN, which fails every comparison, takes the default as
  // well; isfinite also turns away infinity.
  if (!(std::isfinite(pitch) && pitch > 0)) {
    log::Warning("audio: " + GetGameObject().Path() +
                 ": AudioSource.pitch: expected a positive number; using 1");
    pitch = 1;
  }
  // The two distances are replaced as a pair, because they are only valid relative to each other:
  // 10 and 5 become 1 and 500, not 10 and 500.
  if (!(minDistance > 0 && maxDistance >= minDistance)) {
    log::Warning("audio: " + GetGameObject().Path() +
                 ": AudioSource.maxDistance: expected 0 < minDistance <= maxDistance; using 1 and 500");
    minDistance = 1;
    maxDistance = 500;
  }
  // Looked up again on every bind, since the system may be a new one with its own library; the
  // name is what carries over.
  clipId = clip.empty() ? ClipId{} : system.Clips().Find(clip);
  if (!clip.empty() && !clipId.IsValid()) {
    log::Warning("audio: " + GetGameObject().Path() + ": AudioSource.clip: no clip named \"" + clip +
                 "\"; the source stays silent");
  }
  // A voice from an earlier enable is kept. Once its device is gone it reports invalid, and a new
  // one is made below.
  if (voice.IsValid()) return;
  // Must precede State(), which reads it, so that the source is created where the object stands.
  sentPosition = GetTransform().Position();
  Result<AudioVoice> made = AudioVoice::Create(system.Device(), State());
  if (!made) {
    // The voice stays empty, so later calls on it do nothing; the next enable tries again.
    log::Warning("audio: " + GetGameObject().Path() + ": AudioSource: " + made.GetError().message);
    return;
  }
  voice = std::move(made.Value());
}

void AudioSource::PushState() {
  sentPosition = GetTransform().Position();
  voice.SetState(State());
}

void AudioSource::FollowObject() {
  const Vec3 position = GetTransform().Position();
  if (position == sentPosition) return;
  sentPosition = position;
  voice.SetPosition(position);
}

// The system's constructor also calls this for sources enabled before it existed, which is why
// starting playback is left to OnEnable.
void AudioSource::Attach(AudioSystem& system) {
  Bind(system);
  PushState();
  system.Add(*this);
}

void AudioSource::OnEnable() {
  AudioSystem* system = AudioSystem::Of(GetWorld());
  if (!system) return;
  Attach(*system);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  voice.Stop();
  if (AudioSystem* system = AudioSystem::Of(GetWorld())) system->Remove(*this);
}

void AudioSource::OnDestroy() { voice.Destroy(); }

void AudioSource::SetClip(std::string_view name) {
  // Setting the current name again must not stop a clip that is playing.
  if (name == clip) return;
  clip = std::string(name);
  if (AudioSystem* system = AudioSystem::Of(GetWorld())) {
    clipId = clip.empty() ? ClipId{} : system->Clips().Find(clip);
    // An empty name means no clip rather than an unknown one, so it is sent as an invalid id and
    // needs no lookup by name.
    if (clip.empty()) {
      voice.SetClip(ClipId{});
    } else {
      voice.SetClip(clip);  // logs the unknown name once
    }
  }
}

void AudioSource::SetClip(ClipId id) {
  AudioSystem* system = AudioSystem::Of(GetWorld());
  if (!system) return;
  SA_ASSERT(!id.IsValid() || system->Clips().Contains(id),
            "audio: " + ObjectPath() + ": the clip is not in the audio system's library");
  // An id the library doesn't hold becomes no clip. The name is then taken from the library, so
  // the next bind, which searches by name, arrives at the same clip.
  clipId = system->Clips().Contains(id) ? id : ClipId{};
  clip = clipId.IsValid() ? system->Clips().Get(clipId).name : std::string();
  voice.SetClip(clipId);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  voice.SetVolume(volume);
}

void AudioSource::SetPitch(float value) {
  SA_ASSERT(std::isfinite(value) && value > 0,
            "audio: " + ObjectPath() + ": pitch must be a positive number");
  pitch = value;
  voice.SetPitch(pitch);
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  voice.SetLoop(loop);
}

void AudioSource::SetSpatialBlend(float value) {
  spatialBlend = std::clamp(value, 0.0f, 1.0f);
  voice.SetSpatialBlend(spatialBlend);
}

void AudioSource::SetDistances(float min, float max) {
  SA_ASSERT(min > 0 && max >= min, "audio: " + ObjectPath() + ": need 0 < minDistance <= maxDistance");
  minDistance = min;
  maxDistance = max;
  // The voice has no setter for distances alone, so the whole state goes out, with the position
  // last sent.
  voice.SetState(State());
}

bool AudioSource::CanPlay() {
  if (!IsActiveAndEnabled()) return false;
  FollowObject();  // the first frame is heard from where the object is now
  return true;
}

void AudioSource::Play() {
  if (CanPlay()) voice.Play();
}

void AudioSource::PlayDelayed(float seconds) {
  if (CanPlay()) voice.PlayDelayed(seconds);
}

void AudioSource::Stop() { voice.Stop(); }

bool AudioSource::IsPlaying() const { return voice.IsPlaying(); }

bool AudioSource::IsDelayed() const {
  // Checked first because the id belongs to the device that made the voice and means nothing to
  // another system's device.
  if (!voice.IsValid()) return false;
  const AudioSystem* system = AudioSystem::Of(GetWorld());
  return system && system->Device().IsDelayed(voice.Id());
}

}  // namespace sa
