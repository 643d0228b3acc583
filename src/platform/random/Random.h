#pragma once
#include <cstdint>

namespace sa {

/// The game's one seedable source of uniform random numbers (xoshiro128**), so a run is
/// repeatable for a given seed. Owned by the Engine.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  /// Restarts the sequence from `seed`.
  void Seed(std::uint64_t seed);
  /// Uniform integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  /// Uniform float in [min, max] (both ends included).
  float Range(float min, float max);
  /// Uniform float in [0, 1].
  float Value();
  /// The next raw 32 random bits.
  std::uint32_t NextBits();

 private:
  std::uint32_t state[4] = {};
};

}  // namespace sa
