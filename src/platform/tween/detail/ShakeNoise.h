#pragma once
// Internal to the tween engine: the deterministic vibration of shake tweens.
#include <cstdint>

#include "platform/base/Math.h"

namespace sa::detail {

/// Offset of a shake at eased time `t` in [0, 1]: about `vibrato` direction changes per second of
/// `duration`, each swinging back across the centre and turned by up to `randomness` degrees,
/// scaled per axis by `strength` and, with `fadeOut`, decaying to nothing. The same `seed` gives
/// the same shake, and the offset is exactly zero at both ends.
Vec3 ShakeOffset(std::uint64_t seed, const Vec3& strength, float t, float duration, int vibrato,
                 float randomness, bool fadeOut);

}  // namespace sa::detail
