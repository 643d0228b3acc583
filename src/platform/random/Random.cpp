/*
 * Deterministic random numbers from a xoshiro128** generator seeded through SplitMix64; the same
 * seed and order of calls repeat the same sequence.
 */
#include "platform/random/Random.h"

namespace sa {
namespace {

// k must lie between 1 and 31, since shifting by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix spreads any seed, including 0, into a non-zero state.
  const std::uint64_t a = SplitMix64(seed);
  // The first call advanced seed, so this one yields a different word.
  const std::uint64_t b = SplitMix64(seed);
  state[0] = static_cast<std::uint32_t>(a);
  state[1] = static_cast<std::uint32_t>(a >> 32);
  state[2] = static_cast<std::uint32_t>(b);
  state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextBits() {
  // Taken from the state before it advances; the updates below depend on their order.
  const std::uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const std::uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

// max is exclusive, and an empty range returns min without drawing. Range(1, 7) with bits
// 0x80000000 gives 1 + 3 = 4.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift: unbiased enough for game use and branch-free.
  const std::uint64_t scaled = (static_cast<std::uint64_t>(NextBits()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

// 24 bits fit a float exactly, and dividing by the largest such value makes both 0 and 1
// reachable.
float Random::Value() { return static_cast<float>(NextBits() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace sa
