#include "platform/audio/ClipBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/Assert.h"
#include "platform/base/Math.h"

namespace sa {
namespace {

constexpr float TwoPi = 6.28318530717958647692f;
constexpr float Rate = static_cast<float>(ClipBuilder::SampleRate);
constexpr float FrameSeconds = 1 / Rate;

std::int64_t Frames(float seconds) { return static_cast<std::int64_t>(std::lround(seconds * Rate)); }

// sin(2π·cycles) from a table with linear interpolation, within 2e-6 of the true value: far below
// what a 16-bit output can show. std::sin per frame was most of the synthesis time.
constexpr int SineTableSize = 2048;

const std::array<float, SineTableSize + 1>& SineTable() {
  static const std::array<float, SineTableSize + 1> table = [] {
    std::array<float, SineTableSize + 1> values{};
    for (int i = 0; i <= SineTableSize; ++i)
      values[i] = static_cast<float>(std::sin(2 * 3.14159265358979323846 * i / SineTableSize));
    return values;
  }();
  return table;
}

// `cycles` is never negative here, so truncation finds the whole cycles (std::floor is a libm
// call on baseline x86-64).
// sin(2π·phase) for a phase in [0, 1).
float SinPhase(float phase) {
  static const std::array<float, SineTableSize + 1>& table = SineTable();
  const float position = phase * SineTableSize;
  const auto index = std::min(static_cast<int>(position), SineTableSize - 1);
  const float weight = position - static_cast<float>(index);
  return table[index] + weight * (table[index + 1] - table[index]);
}

float SinCycles(double cycles) {
  return SinPhase(static_cast<float>(cycles - static_cast<double>(static_cast<std::int64_t>(cycles))));
}

float CosCycles(double cycles) { return SinCycles(cycles + 0.25); }

// Level of one event, frame by frame; the decay is a running product so no exp per frame.
class EnvelopeRun {
 public:
  EnvelopeRun(const Envelope& envelope, std::int64_t frames, bool flat)
      : frames(frames),
        attack(Frames(envelope.attack)),
        decayStart(Frames(envelope.attack + envelope.hold)),
        release(Frames(envelope.release)),
        decayFactor(envelope.decay > 0 ? std::exp(-1.0f / (envelope.decay * Rate)) : 1.0f),
        flat(flat) {}

  float Next() {
    if (flat) return 1;
    float level = 1;
    if (index < attack) level = 0.5f - 0.5f * CosCycles(0.5 * static_cast<double>(index) / attack);
    if (index >= decayStart) {
      level *= decayLevel;
      decayLevel *= decayFactor;
    }
    const std::int64_t remaining = frames - index;
    if (remaining <= release)
      level *= 0.5f - 0.5f * CosCycles(0.5 * static_cast<double>(remaining) / release);
    ++index;
    return level;
  }

 private:
  std::int64_t frames, attack, decayStart, release;
  float decayFactor;
  float decayLevel = 1;
  bool flat;
  std::int64_t index = 0;
};

float Tremolo(float hz, float depth, float seconds) {
  if (hz <= 0 || depth <= 0) return 1;
  return 1 - depth * (0.5f - 0.5f * CosCycles(static_cast<double>(hz) * seconds));
}

// Smooths the saw and square edges over one sample, which removes most of their aliasing.
float PolyBlep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const float t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

float Oscillate(Waveform wave, float phase, float step) {
  switch (wave) {
    case Waveform::Sine:
      return SinPhase(phase);
    case Waveform::Triangle:
      return 4 * std::abs(phase - 0.5f) - 1;
    case Waveform::Saw:
      return 2 * phase - 1 - PolyBlep(phase, step);
    case Waveform::Square: {
      const float half = phase + 0.5f < 1 ? phase + 0.5f : phase - 0.5f;
      return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(half, step);
    }
  }
  return 0;
}

// Topology-preserving state-variable filter: stable while its cutoff sweeps.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterMode mode, float resonance)
      : mode(mode), damping(1 / std::max(resonance, 0.1f)) {}

  void SetCutoff(float hz) {
    const float g = std::tan(math::Pi * std::clamp(hz, 20.0f, 0.45f * Rate) / Rate);
    a1 = 1 / (1 + g * (g + damping));
    a2 = g * a1;
    a3 = g * a2;
  }

  float Process(float input) {
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
      case FilterMode::LowPass:
        return v2;
      case FilterMode::BandPass:
        return v1;
      case FilterMode::HighPass:
        return input - damping * v1 - v2;
    }
    return v2;
  }

 private:
  FilterMode mode;
  float damping;
  float a1 = 0, a2 = 0, a3 = 0;
  float ic1 = 0, ic2 = 0;
};

}  // namespace

ClipBuilder::ClipBuilder(std::string name, float seconds, ClipLoop loop, std::uint64_t seed)
    : name(std::move(name)),
      loop(loop),
      random(seed),
      samples(static_cast<std::size_t>(Frames(seconds)), 0.0f) {
  SA_ASSERT(!samples.empty(), "audio: a synthesised clip needs a positive length");
}

bool ClipBuilder::FillsLoop(float duration) const {
  return loop == ClipLoop::Seamless && Frames(duration) >= static_cast<std::int64_t>(samples.size());
}

std::int64_t ClipBuilder::Writable(std::int64_t first, std::int64_t frames) const {
  if (loop == ClipLoop::Seamless) return frames;
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(samples.size()) - first, 0, frames);
}

std::size_t ClipBuilder::Wrap(std::int64_t frame) const {
  const auto count = static_cast<std::int64_t>(samples.size());
  return static_cast<std::size_t>(((frame % count) + count) % count);
}

void ClipBuilder::AddTone(const ToneDef& tone) {
  const bool fills = FillsLoop(tone.duration);
  const std::int64_t frames = fills ? static_cast<std::int64_t>(samples.size()) : Frames(tone.duration);
  const std::int64_t first = Frames(tone.start);
  const float endFrequency = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
  const float glide =
      std::pow(endFrequency / tone.frequency, 1.0f / static_cast<float>(std::max<std::int64_t>(frames, 1)));
  EnvelopeRun envelope(tone.envelope, frames, fills);
  float frequency = tone.frequency;
  double phase = 0;  // double, so long loops keep whole cycles exact
  // One-shots drop what falls past the end; loops wrap it round to the start.
  const std::int64_t writable = Writable(first, frames);
  std::size_t out = Wrap(first);
  for (std::int64_t i = 0; i < writable; ++i) {
    const float seconds = static_cast<float>(i) * FrameSeconds;
    float instant = frequency;
    if (tone.vibratoDepth > 0) {
      // 2^x for the few cents of a vibrato: the quadratic is exact to 1e-7.
      const float x =
          0.693147f * tone.vibratoDepth / 12 * SinCycles(static_cast<double>(tone.vibratoHz) * seconds);
      instant *= 1 + x + 0.5f * x * x;
    }
    const float step = instant * FrameSeconds;
    const float value = Oscillate(tone.wave, static_cast<float>(phase), step);
    samples[out] +=
        tone.amplitude * envelope.Next() * Tremolo(tone.tremoloHz, tone.tremoloDepth, seconds) * value;
    if (++out == samples.size()) out = 0;
    phase += step;
    if (phase >= 1) phase -= 1;
    frequency *= glide;
  }
}

void ClipBuilder::AddNoise(const NoiseDef& noise) {
  StateVariableFilter filter(noise.filter, noise.resonance);
  filter.SetCutoff(noise.cutoff);
  if (FillsLoop(noise.duration)) {
    // Periodic noise: the filter runs once around the loop to settle, then again for real, so the
    // last frame flows into the first exactly as any two neighbours do.
    const std::size_t count = samples.size();
    std::vector<float> white(count);
    for (float& value : white) value = 2 * random.Value() - 1;
    for (std::size_t i = 0; i < 2 * count; ++i) {
      const std::size_t frame = i % count;
      const float filtered = filter.Process(white[frame]);
      const float seconds = static_cast<float>(frame) / Rate;
      if (i >= count)
        samples[frame] += noise.amplitude * Tremolo(noise.tremoloHz, noise.tremoloDepth, seconds) * filtered;
    }
    return;
  }
  const std::int64_t frames = Frames(noise.duration);
  const std::int64_t first = Frames(noise.start);
  const float endCutoff = noise.endCutoff > 0 ? noise.endCutoff : noise.cutoff;
  const bool sweeps = endCutoff != noise.cutoff;
  EnvelopeRun envelope(noise.envelope, frames, false);
  const std::int64_t writable = Writable(first, frames);
  std::size_t out = Wrap(first);
  for (std::int64_t i = 0; i < writable; ++i) {
    // A sweep retunes every 16 frames: smooth to the ear, and tan() stays out of the inner loop.
    if (sweeps && i % 16 == 0) {
      const float progress = static_cast<float>(i) / static_cast<float>(frames);
      filter.SetCutoff(noise.cutoff * std::pow(endCutoff / noise.cutoff, progress));
    }
    const float seconds = static_cast<float>(i) * FrameSeconds;
    const float filtered = filter.Process(2 * random.Value() - 1);
    samples[out] +=
        noise.amplitude * envelope.Next() * Tremolo(noise.tremoloHz, noise.tremoloDepth, seconds) * filtered;
    if (++out == samples.size()) out = 0;
  }
}

void ClipBuilder::LowPass(float cutoffHz) {
  const float a = 1 - std::exp(-TwoPi * cutoffHz / Rate);
  float state = 0;
  // A loop is filtered around twice so the filter's memory at the start is that of the end.
  const int passes = loop == ClipLoop::Seamless ? 2 : 1;
  std::vector<float> input = samples;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      state += a * (input[i] - state);
      samples[i] = state;
    }
  }
}

AudioClip ClipBuilder::Build(float peak) && {
  SA_ASSERT(peak > 0 && peak <= 1, "audio: a clip's peak lies in (0, 1]");
  float loudest = 0;
  for (float value : samples) loudest = std::max(loudest, std::abs(value));
  if (loudest > 0) {
    const float scale = peak / loudest;
    for (float& value : samples) value *= scale;
  }
  if (loop == ClipLoop::OneShot) {
    // Events start softly already; the edge fades only guarantee silence at both ends.
    const std::size_t fadeIn = std::min<std::size_t>(samples.size() / 2, Frames(0.0015f));
    const std::size_t fadeOut = std::min<std::size_t>(samples.size() / 2, Frames(0.008f));
    for (std::size_t i = 0; i < fadeIn; ++i) {
      samples[i] *= 0.5f - 0.5f * std::cos(math::Pi * static_cast<float>(i) / fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
      samples[samples.size() - 1 - i] *= 0.5f - 0.5f * std::cos(math::Pi * static_cast<float>(i) / fadeOut);
    }
  }
  return AudioClip{
      .name = std::move(name), .sampleRate = SampleRate, .samples = std::move(samples), .loop = loop};
}

}  // namespace sa
