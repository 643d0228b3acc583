#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioDevice.h"

namespace sa {

/// The desktop device: OpenAL Soft mixes the sources on its own thread and plays them on the
/// sound card. Attenuation follows `audio::SpatialGain` (OpenAL's own distance model is off) and
/// panning follows the listener-space direction, so it sounds as the other back ends measure.
///
/// A loopback device renders into memory only when asked (`RenderLoopback`), so tests can run the
/// real OpenAL mixer frame by frame without a sound card or a clock.
class OpenAlAudioDevice final : public AudioDevice {
 public:
  /// Opens the OpenAL device named `deviceName` (empty: the system's default). Fails when no such
  /// device opens, e.g. on a machine without sound output. `clips` must outlive the device.
  static Result<std::unique_ptr<OpenAlAudioDevice>> Open(const ClipLibrary& clips,
                                                         std::string_view deviceName = {});
  /// Opens an OpenAL loopback device that mixes to stereo float frames at `sampleRate`.
  static Result<std::unique_ptr<OpenAlAudioDevice>> OpenLoopback(const ClipLibrary& clips,
                                                                 int sampleRate = 44100);
  ~OpenAlAudioDevice() override;

  /// Always `AudioBackend::OpenAl`.
  AudioBackend Backend() const override { return AudioBackend::OpenAl; }
  /// The name OpenAL reports for the opened device.
  const std::string& DeviceName() const;
  /// True for a device made by `OpenLoopback`.
  bool IsLoopback() const;
  /// Loopback only: mixes `stereoFrames.size() / 2` frames into `stereoFrames` (left, right
  /// interleaved), advancing every playing source by that much time.
  void RenderLoopback(std::span<float> stereoFrames);

 private:
  struct Impl;
  OpenAlAudioDevice(const ClipLibrary& clips, std::unique_ptr<Impl> impl);
  static Result<std::unique_ptr<OpenAlAudioDevice>> Finish(const ClipLibrary& clips,
                                                           std::unique_ptr<Impl> impl, const int* attributes);

  Result<void> OnCreateVoice(std::uint32_t slot) override;
  void OnDestroyVoice(std::uint32_t slot) override;
  void OnClipChanged(std::uint32_t slot) override;
  void OnPropertiesChanged(std::uint32_t slot) override;
  void OnStart(std::uint32_t slot) override;
  void OnStop(std::uint32_t slot) override;
  bool OnQueryPlaying(std::uint32_t slot) const override;
  void OnListenerChanged() override;
  void OnMasterChanged() override;
  void OnPauseChanged() override;
  void OnAdvance(double) override {}
  void Bind() const;
  void ApplyProperties(std::uint32_t slot);

  std::unique_ptr<Impl> impl;
};

}  // namespace sa
