#pragma once
#include <cmath>
#include <span>
#include <string>

#include "platform/audio/ClipLibrary.h"

namespace sa::test {

/// Amplitude of every test tone; its RMS is this over the square root of two.
inline constexpr float ToneAmplitude = 0.5f;

/// A 440 Hz sine of `seconds` at `ToneAmplitude`; 440 whole cycles a second, so a one-second
/// tone loops without a seam.
inline AudioClip MakeTone(std::string name, double seconds, ClipLoop loop = ClipLoop::OneShot) {
  AudioClip clip{.name = std::move(name), .sampleRate = 44100, .loop = loop};
  clip.samples.resize(static_cast<std::size_t>(std::lround(seconds * clip.sampleRate)));
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    clip.samples[i] =
        ToneAmplitude * static_cast<float>(std::sin(2 * 3.14159265358979 * 440 * i / clip.sampleRate));
  }
  return clip;
}

/// "Tone" (1 s) and "Short" (0.2 s), both one-shots, and "Loop" (1 s, seamless).
inline ClipLibrary MakeTestLibrary() {
  ClipLibrary library;
  library.Register(MakeTone("Tone", 1.0));
  library.Register(MakeTone("Short", 0.2));
  library.Register(MakeTone("Loop", 1.0, ClipLoop::Seamless));
  return library;
}

/// Root mean square of `frames`; 0 for none.
inline double Rms(std::span<const float> frames) {
  if (frames.empty()) return 0;
  double sum = 0;
  for (float frame : frames) sum += static_cast<double>(frame) * frame;
  return std::sqrt(sum / static_cast<double>(frames.size()));
}

}  // namespace sa::test
