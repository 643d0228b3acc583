/*
 * Computes a shake's offset straight from its seed and time, with no state between calls. Hashes
 * of the seed choose a base direction and, for each swing number, a tilted direction; ShakeOffset
 * blends linearly between the two swings around `t`, with the first and last points fixed at zero.
 */
#include "platform/tween/detail/ShakeNoise.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace sa::detail {
namespace {

// splitmix64: a stateless hash, so any point of the shake is found without replaying the ones before.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float Unit(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24); }

Vec3 BaseDirection(std::uint64_t seed) {
  const std::uint64_t bits = Mix(seed);
  const float z = Unit(bits) * 2 - 1;
  const float angle = Unit(Mix(bits)) * 2 * math::Pi;
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// The k-th swing: alternately along and against the base direction, tilted by up to `randomness`.
Vec3 Swing(std::uint64_t seed, const Vec3& base, int k, float randomness) {
  const std::uint64_t bits = Mix(seed ^ (static_cast<std::uint64_t>(k) * 0xD1B54A32D192ED03ull));
  const float tilt = (Unit(bits) * 2 - 1) * randomness;
  const float around = Unit(Mix(bits)) * 360.0f;
  // A base close to Up would make the cross product nearly zero, with little left to normalise, so
  // Right takes over there.
  const Vec3 side = glm::normalize(glm::cross(base, std::abs(base.y) < 0.9f ? math::Up : math::Right));
  const Vec3 axis = math::AngleAxis(around, base) * side;
  const Vec3 direction = math::AngleAxis(tilt, axis) * base;
  return (k % 2 == 0) ? direction : -direction;
}

}  // namespace

Vec3 ShakeOffset(std::uint64_t seed, const Vec3& strength, float t, float duration, int vibrato,
                 float randomness, bool fadeOut) {
  if (t <= 0 || t >= 1) return Vec3(0);
  // With a single swing both neighbours would be the zero ends and nothing would move.
  const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  const Vec3 base = BaseDirection(seed);
  auto point = [&](int k) -> Vec3 {
    if (k <= 0 || k >= swings) return Vec3(0);
    const float amplitude = fadeOut ? 1 - static_cast<float>(k) / static_cast<float>(swings) : 1.0f;
    return Swing(seed, base, k, randomness) * strength * amplitude;
  };
  const float at = t * static_cast<float>(swings);
  // With 5 swings, `t` 0.5 gives 2.5: half of point 2 plus half of point 3.
  const int k = static_cast<int>(at);
  const float within = at - static_cast<float>(k);
  return point(k) * (1 - within) + point(k + 1) * within;
}

}  // namespace sa::detail
