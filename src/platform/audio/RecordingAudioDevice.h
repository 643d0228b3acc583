#pragma once
#include <span>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace sa {

/// A device that mixes what would be heard into a mono float buffer instead of a sound card, so
/// tests can listen: every `Update` appends its delta's worth of frames (silence while paused,
/// muted or idle). Sources keep the same states as on the null device, driven by the mix itself.
/// The mix is not clipped, so levels above 1 stay visible. The buffer grows until cleared.
class RecordingAudioDevice final : public AudioDevice {
 public:
  /// `clips` must outlive the device; `sampleRate` is the recording's frames per second.
  explicit RecordingAudioDevice(const ClipLibrary& clips, int sampleRate = 44100);

  /// Always `AudioBackend::Recording`.
  AudioBackend Backend() const override { return AudioBackend::Recording; }
  /// Frames per second of the recording.
  int SampleRate() const { return sampleRate; }
  /// Everything mixed since construction or the last clear, one float per frame.
  std::span<const float> Recording() const { return recording; }
  /// Forgets the recording, keeping its memory for the next frames.
  void ClearRecording() { recording.clear(); }

 private:
  Result<void> OnCreateVoice(std::uint32_t) override { return Ok(); }
  void OnDestroyVoice(std::uint32_t) override {}
  void OnAdvance(double realDeltaSeconds) override;
  void Mix(Voice& voice, std::span<float> out);

  int sampleRate;
  double owedFrames = 0;
  std::vector<float> recording;
};

}  // namespace sa
