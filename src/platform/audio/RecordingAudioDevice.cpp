/*
 * Turns elapsed time into mono samples. OnAdvance works out how many whole frames the delta owes,
 * appends that many zeros, and lets Mix add the playing voices on top. Mix also moves the
 * playheads, so a voice that does not loop stops here, when its clip runs out.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <cmath>

#include "platform/audio/AudioSpatial.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/base/Assert.h"

namespace sa {

RecordingAudioDevice::RecordingAudioDevice(const ClipLibrary& clips, int sampleRate)
    : AudioDevice(clips), sampleRate(sampleRate) {
  SA_ASSERT(sampleRate > 0, "audio: a recording needs a positive sample rate");
}

void RecordingAudioDevice::OnAdvance(double realDeltaSeconds) {
  // Fractions of a frame are carried over, so 60 frames of 1/60 s record exactly one second.
  owedFrames += realDeltaSeconds * sampleRate;
  // The small margin saves a frame when rounding leaves the sum just short: 1/60 s at 44100 Hz
  // owes 735 frames, even if it adds up to 734.9999999.
  const auto frames = static_cast<std::size_t>(std::floor(owedFrames + 1e-6));
  owedFrames -= static_cast<double>(frames);
  const std::size_t first = recording.size();
  recording.resize(first + frames, 0.0f);
  // While paused the new zeros stay as silence and the playheads stand still.
  if (IsPaused() || frames == 0) return;
  const std::span<float> out(recording.data() + first, frames);
  for (Voice& voice : Voices()) {
    if (voice.live && voice.playing) Mix(voice, out);
  }
}

void RecordingAudioDevice::Mix(Voice& voice, std::span<float> out) {
  const AudioClip& clip = Clips().Get(voice.state.clip);
  const float gain =
      voice.state.volume * audio::SpatialGain(voice.state, Listener()) * EffectiveMasterVolume();
  const std::vector<float>& samples = clip.samples;
  const std::size_t count = samples.size();
  const auto length = static_cast<double>(count);
  // Clip frames per output frame: a 22050 Hz clip at pitch 1, recorded at 44100 Hz, steps by 0.5.
  const double step = static_cast<double>(voice.state.pitch) * clip.sampleRate / sampleRate;
  double position = voice.playhead;
  for (float& frame : out) {
    const auto index = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(index);
    // The frame after the last is the first one for a loop, and a held last frame otherwise.
    const std::size_t next = index + 1 < count ? index + 1 : (voice.state.loop ? 0 : index);
    const double sample = samples[index] + fraction * (samples[next] - samples[index]);
    frame += static_cast<float>(gain * sample);
    position += step;
    if (position >= length) {
      if (!voice.state.loop) {
        voice.playing = false;
        voice.playhead = 0;
        return;
      }
      // A step can be longer than a short clip, so one subtraction might leave the index past the
      // end.
      position = std::fmod(position, length);
    }
  }
  voice.playhead = position;
}

}  // namespace sa
