#include "platform/vcam/ValueNoise.h"

#include <cmath>

namespace sa {
namespace {

constexpr int OctaveCount = 3;

// Avalanching integer mix: every input bit flips about half of the output bits, so
// neighbouring lattice indices and channels give unrelated values.
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

}  // namespace

float ValueNoise::Lattice(std::uint32_t stream, std::int64_t index) const {
  const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(index));
  const auto high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(index) >> 32);
  std::uint32_t h = Mix(seed ^ 0x9e3779b9u);
  h = Mix(h ^ stream);
  h = Mix(h ^ low);
  h = Mix(h ^ high);
  // 24 bits fit a float's mantissa exactly, so the mapping to [-1, 1] is uniform.
  return static_cast<float>(h >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

float ValueNoise::Octave(std::uint32_t stream, double t) const {
  const double floorT = std::floor(t);
  const auto index = static_cast<std::int64_t>(floorT);
  const auto f = static_cast<float>(t - floorT);
  // Quintic fade: zero slope and curvature at the lattice points, so the shake has no kinks.
  const float u = f * f * f * (f * (f * 6 - 15) + 10);
  const float a = Lattice(stream, index);
  const float b = Lattice(stream, index + 1);
  return a + (b - a) * u;
}

float ValueNoise::Sample(std::uint32_t channel, double t) const {
  float sum = 0;
  float amplitude = 1;
  float total = 0;
  double frequency = 1;
  for (int octave = 0; octave < OctaveCount; ++octave) {
    // Each octave reads its own stream, offset in t so the lattice points do not line up.
    const std::uint32_t stream = channel * OctaveCount + static_cast<std::uint32_t>(octave);
    sum += amplitude * Octave(stream, t * frequency + 0.37 * octave);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2;
  }
  return sum / total;
}

}  // namespace sa
