#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioSpatial.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/base/Assert.h"
#include "platform/log/Log.h"

namespace sa {

// Owns the device and context. The function pointers stay null when the device lacks the
// extension, and callers choose their path by testing them.
struct OpenAlAudioDevice::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string name;
  bool loopback = false;
  bool sourceRadius = false;
  LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
  LPALCDEVICERESUMESOFT resumeDevice = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  std::vector<ALuint> sources;  // by voice slot; 0 for dead slots
  std::vector<ALuint> buffers;  // by clip index; 0 until uploaded

  // Also cleans up after a failed open, when either handle may still be null. The context has to
  // stop being current before it is destroyed, and has to be gone before its device is closed.
  ~Impl() {
    if (context) {
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

namespace {

// The sound back-ends behind OpenAL (ALSA above all) write their complaints straight to stderr
// while a device opens: on a machine without a sound card that is a screenful of lines about
// cards and PCMs the player can do nothing with. While it lives, this sends stderr to a file
// and then hands each line to the log file alone.
class StderrToLog {
 public:
  StderrToLog() {
    std::fflush(stderr);
    file = std::tmpfile();
    saved = file ? dup(STDERR_FILENO) : -1;
    if (saved < 0 || dup2(fileno(file), STDERR_FILENO) < 0) Restore();
  }
  ~StderrToLog() {
    if (saved < 0) {
      if (file) std::fclose(file);
      return;
    }
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(file);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file)) {
      std::string line(buffer);
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (!line.empty()) log::Detail("audio: back-end: " + line);
    }
    std::fclose(file);
  }
  StderrToLog(const StderrToLog&) = delete;
  StderrToLog& operator=(const StderrToLog&) = delete;

 private:
  void Restore() {
    if (saved >= 0) close(saved);
    saved = -1;
  }
  std::FILE* file = nullptr;
  int saved = -1;
};

// Converts to 16-bit mono: 0.5 becomes 16384, and 1.5 is clamped to 32767 instead of wrapping
// round to a negative value. OpenAL copies the data, so the local vector may go afterwards. The
// right context must already be current.
ALuint Upload(const AudioClip& clip) {
  std::vector<ALshort> pcm(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float sample) {
    return static_cast<ALshort>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
               clip.sampleRate);
  return buffer;
}

}  // namespace

Result<std::unique_ptr<OpenAlAudioDevice>> OpenAlAudioDevice::Finish(const ClipLibrary& clips,
                                                                     std::unique_ptr<Impl> impl,
                                                                     const int* attributes) {
  impl->context = alcCreateContext(impl->device, attributes);
  // On failure the Impl goes out of scope here, which closes the device again.
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    return Error{"audio: OpenAL opened \"" + impl->name + "\" but could not create a context on it"};
  }
  // Attenuation is ours (the same rule as the software back ends), so OpenAL only pans.
  alDistanceModel(AL_NONE);
  // Remembered for OnCreateVoice, since the radius may be set only where the extension exists.
  impl->sourceRadius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
  // Loopback devices ignore device pausing, so they pause their sources one by one.
  if (!impl->loopback && alcIsExtensionPresent(impl->device, "ALC_SOFT_pause_device")) {
    impl->pauseDevice =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(impl->device, "alcDevicePauseSOFT"));
    impl->resumeDevice =
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(impl->device, "alcDeviceResumeSOFT"));
  }
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(clips, std::move(impl)));
}

Result<std::unique_ptr<OpenAlAudioDevice>> OpenAlAudioDevice::Open(const ClipLibrary& clips,
                                                                   std::string_view deviceName) {
  const StderrToLog quiet;
  auto impl = std::make_unique<Impl>();
  const std::string requested(deviceName);
  impl->device = alcOpenDevice(requested.empty() ? nullptr : requested.c_str());
  if (!impl->device) {
    return Error{"audio: OpenAL could not open " + (requested.empty()
                                                        ? std::string("the default output device")
                                                        : "device \"" + requested + "\"")};
  }
  const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
  impl->name = name ? name : requested;
  return Finish(clips, std::move(impl), nullptr);
}

Result<std::unique_ptr<OpenAlAudioDevice>> OpenAlAudioDevice::OpenLoopback(const ClipLibrary& clips,
                                                                           int sampleRate) {
  SA_ASSERT(sampleRate > 0, "audio: a loopback device needs a positive sample rate");
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    return Error{"audio: this OpenAL has no loopback devices (ALC_SOFT_loopback)"};
  }
  // Looked up with a null device because no device exists yet; this function is what opens one.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto impl = std::make_unique<Impl>();
  impl->loopback = true;
  impl->renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  impl->device = open ? open(nullptr) : nullptr;
  if (!impl->device || !impl->renderSamples) return Error{"audio: OpenAL could not open a loopback device"};
  impl->name = "loopback";
  // Key and value pairs closed by a zero. Float stereo has to match the buffer that RenderLoopback
  // hands over.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  return Finish(clips, std::move(impl), attributes);
}

OpenAlAudioDevice::OpenAlAudioDevice(const ClipLibrary& clips, std::unique_ptr<Impl> impl)
    : AudioDevice(clips), impl(std::move(impl)) {
  // Upload every clip now, so the first play of a clip in the middle of a stage costs nothing.
  this->impl->buffers.resize(clips.Count(), 0);
  // Finish has just made this context current, so no Bind is needed. The parameter hides the
  // member and is empty after the move, hence the explicit this.
  for (std::uint32_t index = 0; index < clips.Count(); ++index) {
    this->impl->buffers[index] = Upload(clips.Get(ClipId{index}));
  }
}

// Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The Impl is destroyed after this body, so the context is still alive here.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  Bind();
  for (ALuint& source : impl->sources) {
    if (source) alDeleteSources(1, &source);
  }
  for (ALuint& buffer : impl->buffers) {
    if (buffer) alDeleteBuffers(1, &buffer);
  }
}

const std::string& OpenAlAudioDevice::DeviceName() const { return impl->name; }

bool OpenAlAudioDevice::IsLoopback() const { return impl->loopback; }

void OpenAlAudioDevice::RenderLoopback(std::span<float> stereoFrames) {
  SA_ASSERT(impl->loopback, "audio: only a loopback device renders on request");
  SA_ASSERT(stereoFrames.size() % 2 == 0, "audio: the loopback buffer holds whole stereo frames");
  if (!impl->loopback || stereoFrames.size() < 2) return;
  Bind();
  // The count is in frames, not floats: a span of 1024 floats renders 512 frames.
  impl->renderSamples(impl->device, stereoFrames.data(), static_cast<ALCsizei>(stereoFrames.size() / 2));
}

void OpenAlAudioDevice::Bind() const {
  // Several devices may live at once (tests, device switches); OpenAL calls go to the current one.
  if (alcGetCurrentContext() != impl->context) alcMakeContextCurrent(impl->context);
}

Result<void> OpenAlAudioDevice::OnCreateVoice(std::uint32_t slot) {
  Bind();
  // Slots may be handed out past the end of the table: slot 5 with three entries grows it to six,
  // the new ones zero.
  if (impl->sources.size() <= slot) impl->sources.resize(slot + 1, 0);
  // Clears any older error, so that the check below reports on alGenSources alone.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) {
    return Error{"audio: OpenAL has no free source left (" + std::to_string(SourceCount()) +
                 " in use); destroy unused sources"};
  }
  impl->sources[slot] = source;
  // Sources sit around the listener: we place them by direction and attenuate them ourselves.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  if (impl->sourceRadius) alSourcef(source, AL_SOURCE_RADIUS, 1.0f);
  // Both calls look the source up by slot, so it must be in the table by now.
  OnClipChanged(slot);
  ApplyProperties(slot);
  return Ok();
}

void OpenAlAudioDevice::OnDestroyVoice(std::uint32_t slot) {
  Bind();
  // A reference, so the zero written at the end lands in the table and the destructor skips this
  // slot.
  ALuint& source = impl->sources[slot];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  source = 0;
}

void OpenAlAudioDevice::OnClipChanged(std::uint32_t slot) {
  Bind();
  const ALuint source = impl->sources[slot];
  const ClipId clip = Voices()[slot].state.clip;
  // A clip registered after the device opened is uploaded when first used.
  if (clip.IsValid() && clip.index >= impl->buffers.size()) impl->buffers.resize(clip.index + 1, 0);
  // Growing the table may leave gaps: with 19 entries, clip 20 makes it 21 long and entry 19 stays
  // zero until that clip is used.
  if (clip.IsValid() && impl->buffers[clip.index] == 0) impl->buffers[clip.index] = Upload(Clips().Get(clip));
  // OpenAL rejects a new buffer on a playing or paused source, so the source is stopped first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, clip.IsValid() ? static_cast<ALint>(impl->buffers[clip.index]) : 0);
}

void OpenAlAudioDevice::ApplyProperties(std::uint32_t slot) {
  const AudioSourceState& state = Voices()[slot].state;
  const ALuint source = impl->sources[slot];
  // The master volume is left out because it sits on the listener's gain: volume 0.8 with a
  // spatial gain of 0.5 sets 0.4.
  alSourcef(source, AL_GAIN, state.volume * audio::SpatialGain(state, Listener()));
  alSourcef(source, AL_PITCH, state.pitch);
  alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
  // Within the unit source radius OpenAL spreads the sound, so a direction shortened by the
  // spatial blend fades from centred (2D) to fully panned (3D). OpenAL looks down -z.
  const Vec3 direction = audio::ListenerSpaceDirection(state, Listener());
  // A sound straight ahead at (0, 0, 1) is passed as (0, 0, -1).
  alSource3f(source, AL_POSITION, direction.x, direction.y, -direction.z);
}

void OpenAlAudioDevice::OnPropertiesChanged(std::uint32_t slot) {
  Bind();
  ApplyProperties(slot);
}

void OpenAlAudioDevice::OnStart(std::uint32_t slot) {
  Bind();
  const ALuint source = impl->sources[slot];
  alSourcePlay(source);  // restarts a playing source from the beginning
  // Without device pausing, a source started during the pause waits paused for `Resume`.
  if (IsPaused() && !impl->pauseDevice) alSourcePause(source);
}

void OpenAlAudioDevice::OnStop(std::uint32_t slot) {
  Bind();
  alSourceStop(impl->sources[slot]);
}

bool OpenAlAudioDevice::OnQueryPlaying(std::uint32_t slot) const {
  Bind();
  ALint state = AL_STOPPED;
  alGetSourcei(impl->sources[slot], AL_SOURCE_STATE, &state);
  // A source paused along with the device still counts as playing, so a pause does not look like
  // the end of a clip.
  return state == AL_PLAYING || (state == AL_PAUSED && IsPaused());
}

void OpenAlAudioDevice::OnListenerChanged() {
  Bind();
  // Sources are placed relative to the listener, so a listener move changes the gain and direction
  // of each live one. Dead slots have no source to update.
  for (std::uint32_t slot = 0; slot < Voices().size(); ++slot) {
    if (Voices()[slot].live) ApplyProperties(slot);
  }
}

void OpenAlAudioDevice::OnMasterChanged() {
  Bind();
  // Listener gain scales the whole mix, so the sources need no update.
  alListenerf(AL_GAIN, EffectiveMasterVolume());
}

void OpenAlAudioDevice::OnPauseChanged() {
  Bind();
  if (impl->pauseDevice && impl->resumeDevice) {
    (IsPaused() ? impl->pauseDevice : impl->resumeDevice)(impl->device);
    return;
  }
  // Goes source by source, acting only on the state that needs changing: alSourcePlay continues a
  // paused source where it stopped, but would restart a playing one and revive a stopped one.
  for (std::uint32_t slot = 0; slot < Voices().size(); ++slot) {
    if (!Voices()[slot].live) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(impl->sources[slot], AL_SOURCE_STATE, &state);
    if (IsPaused() && state == AL_PLAYING) alSourcePause(impl->sources[slot]);
    if (!IsPaused() && state == AL_PAUSED) alSourcePlay(impl->sources[slot]);
  }
}

}  // namespace sa
