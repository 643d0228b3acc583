/*
 * Turns a preference into a working device; when OpenAL does not open, the failure is logged and
 * the null device is returned instead.
 */
#include "platform/audio/CreateAudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/log/Log.h"

namespace sa {

std::unique_ptr<AudioDevice> CreateAudioDevice(const ClipLibrary& clips, AudioDevicePreference preference,
                                               std::string_view openAlDeviceName) {
  switch (preference) {
    case AudioDevicePreference::Headless:
      return std::make_unique<NullAudioDevice>(clips);
    case AudioDevicePreference::Recording:
      return std::make_unique<RecordingAudioDevice>(clips);
    case AudioDevicePreference::Desktop:
      // Leaves the switch for the OpenAL attempt below, the one path that can fall back.
      break;
  }
  Result<std::unique_ptr<OpenAlAudioDevice>> opened = OpenAlAudioDevice::Open(clips, openAlDeviceName);
  if (!opened) {
    log::Warning(opened.GetError().message + "; sound is off (null audio device)");
    return std::make_unique<NullAudioDevice>(clips);
  }
  log::Info("audio: playing through OpenAL device \"" + opened.Value()->DeviceName() + "\"");
  // Must come after the log line: moving the pointer out leaves nothing to ask for a name.
  return std::move(opened).Value();
}

}  // namespace sa
