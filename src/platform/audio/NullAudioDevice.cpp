/*
 * Moves the playheads of live, playing voices by real time, unless paused.
 */
#include "platform/audio/NullAudioDevice.h"

namespace sa {

void NullAudioDevice::OnAdvance(double realDeltaSeconds) {
  if (IsPaused()) return;
  for (Voice& voice : Voices()) {
    if (voice.live && voice.playing) AdvancePlayhead(voice, realDeltaSeconds);
  }
}

}  // namespace sa
