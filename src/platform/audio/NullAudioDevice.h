#pragma once
#include "platform/audio/AudioDevice.h"

namespace sa {

/// A device that makes no sound but keeps every source's state as if it did: a clip plays for
/// its length divided by its pitch of `Update` time, loops go on, delays and pause behave as on a
/// real device. The headless runner's choice, and the fallback when no sound device opens.
class NullAudioDevice final : public AudioDevice {
 public:
  /// `clips` must outlive the device.
  explicit NullAudioDevice(const ClipLibrary& clips) : AudioDevice(clips) {}

  /// Always `AudioBackend::Null`.
  AudioBackend Backend() const override { return AudioBackend::Null; }

 private:
  Result<void> OnCreateVoice(std::uint32_t) override { return Ok(); }
  void OnDestroyVoice(std::uint32_t) override {}
  void OnAdvance(double realDeltaSeconds) override;
};

}  // namespace sa
