#pragma once
#include <cstdint>

namespace sa {

/// Smooth one-dimensional noise for camera shake: random values on the integers joined by a
/// quintic curve, summed over three octaves. The same seed always gives the same values, and
/// every value lies in [-1, 1].
class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed = 0) : seed(seed) {}

  /// Noise of the independent channel `channel` at `t`; the base octave changes value about
  /// once per unit of `t`. In [-1, 1].
  float Sample(std::uint32_t channel, double t) const;

  std::uint32_t Seed() const { return seed; }

 private:
  float Octave(std::uint32_t stream, double t) const;
  float Lattice(std::uint32_t stream, std::int64_t index) const;

  std::uint32_t seed;
};

}  // namespace sa
