#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"

namespace sa {

/// The settable properties of one audio source: what an audio-source component keeps as its fields
/// and hands to `AudioDevice::CreateSource` or `SetState`. Fill it with designated initialisers.
struct AudioSourceState {
  ClipId clip;              ///< the clip to play; an invalid id plays nothing
  float volume = 1;         ///< linear gain in [0, 1]; values outside are clamped
  float pitch = 1;          ///< playback-rate factor, > 0 (2 is an octave up and half as long)
  bool loop = false;        ///< start over at the end instead of stopping
  float spatialBlend = 0;   ///< 0 = 2D (heard the same everywhere), 1 = fully 3D; clamped to [0, 1]
  Vec3 position{0, 0, 0};   ///< world position, used in proportion to `spatialBlend`
  float minDistance = 1;    ///< world units: a 3D source this close or closer plays at full volume
  float maxDistance = 500;  ///< world units: beyond this a 3D source gets no quieter
};

}  // namespace sa
