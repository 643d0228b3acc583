#pragma once
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSourceState.h"

namespace sa::audio {

/// Gain from distance for `source` heard at `listener`: 1 for a 2D source, the clamped inverse
/// distance (minDistance / distance, between minDistance and maxDistance) for a 3D one, and the
/// linear blend of the two in between. Every back end attenuates with this one rule.
float SpatialGain(const AudioSourceState& source, const AudioListener& listener);

/// Direction of `source` in the listener's frame (x right, y up, z forward), scaled by the
/// spatial blend: length 0 for a 2D source (centred), up to 1 for a 3D one. Zero when the source
/// sits on the listener.
Vec3 ListenerSpaceDirection(const AudioSourceState& source, const AudioListener& listener);

}  // namespace sa::audio
