#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioDevice.h"

namespace sa {

/// Which device `CreateAudioDevice` makes.
enum class AudioDevicePreference {
  Desktop,    ///< OpenAL on the sound card, or the null device when none opens
  Headless,   ///< the null device, without trying a sound card
  Recording,  ///< the recording device (tests)
};

/// Makes the device for `preference` on `clips` (which must outlive it). Never fails: when the
/// desktop device does not open, the null device stands in and one warning says so. Opening the
/// desktop device logs one info line naming it. `openAlDeviceName` picks an OpenAL device by name
/// (empty: the system default).
std::unique_ptr<AudioDevice> CreateAudioDevice(const ClipLibrary& clips, AudioDevicePreference preference,
                                               std::string_view openAlDeviceName = {});

}  // namespace sa
