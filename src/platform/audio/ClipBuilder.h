#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/random/Random.h"

namespace sa {

/// How a synthesised event's level moves over its length.
struct Envelope {
  float attack = 0.002f;   ///< seconds of the rise from 0 to full level (raised cosine)
  float hold = 0;          ///< seconds at full level after the attack
  float decay = 0;         ///< seconds: time constant of the exponential fall after the hold; 0 holds
  float release = 0.005f;  ///< seconds of the fade to 0 that ends the event
};

/// Oscillator shapes; the saw and square are band-limited at their edges so they do not alias.
enum class Waveform { Sine, Triangle, Saw, Square };

/// One pitched event.
struct ToneDef {
  float start = 0;                 ///< seconds into the clip (wraps around in a seamless loop)
  float duration = 0.1f;           ///< seconds
  float frequency = 440;           ///< Hz at the start
  float endFrequency = 0;          ///< Hz at the end of an exponential glide; 0 keeps `frequency`
  Waveform wave = Waveform::Sine;  ///< oscillator shape
  float amplitude = 1;             ///< peak level before the clip is normalised
  Envelope envelope;               ///< level over time
  float vibratoHz = 0;             ///< rate of the pitch wobble
  float vibratoDepth = 0;          ///< semitones of the pitch wobble
  float tremoloHz = 0;             ///< rate of the level wobble
  float tremoloDepth = 0;          ///< [0, 1]: how far the level wobble dips
};

/// Which band of the noise a noise event keeps.
enum class FilterMode { LowPass, BandPass, HighPass };

/// One filtered-noise event.
struct NoiseDef {
  float start = 0;                          ///< seconds into the clip (wraps in a seamless loop)
  float duration = 0.1f;                    ///< seconds
  float amplitude = 1;                      ///< level before filtering and normalising
  Envelope envelope;                        ///< level over time
  FilterMode filter = FilterMode::LowPass;  ///< band kept
  float cutoff = 8000;                      ///< Hz at the start (the centre for a band-pass)
  float endCutoff = 0;                      ///< Hz at the end of an exponential sweep; 0 keeps `cutoff`
  float resonance = 0.707f;                 ///< filter Q; higher rings and whistles
  float tremoloHz = 0;                      ///< rate of the level wobble
  float tremoloDepth = 0;                   ///< [0, 1]: how far the level wobble dips
};

/// Synthesises one mono clip at 44.1 kHz from tone and noise events, deterministically for a given
/// seed. In a seamless loop, events wrap around the end, so tails ring on into the loop's start,
/// and an event as long as the loop repeats without a seam (its envelope is then ignored, so
/// choose frequencies that fit a whole number of cycles into the loop).
class ClipBuilder {
 public:
  /// Output rate of every synthesised clip.
  static constexpr int SampleRate = 44100;

  /// A silent clip of `seconds` named `name`; `seed` fixes its noise.
  ClipBuilder(std::string name, float seconds, ClipLoop loop, std::uint64_t seed);

  /// Mixes a tone into the clip.
  void AddTone(const ToneDef& tone);
  /// Mixes filtered noise into the clip.
  void AddNoise(const NoiseDef& noise);
  /// Softens the whole clip with a gentle one-pole low-pass at `cutoffHz`.
  void LowPass(float cutoffHz);
  /// Uniform value in [0, 1] from the clip's own seeded sequence, for recipes that scatter events.
  float RandomValue() { return random.Value(); }
  /// Frames in the clip.
  std::size_t FrameCount() const { return samples.size(); }

  /// Finishes the clip: scales it so its loudest frame is `peak` (<= 1) and, for a one-shot,
  /// fades its first and last milliseconds so it starts and ends at silence.
  AudioClip Build(float peak) &&;

 private:
  std::int64_t Writable(std::int64_t first, std::int64_t frames) const;
  std::size_t Wrap(std::int64_t frame) const;
  bool FillsLoop(float duration) const;

  std::string name;
  ClipLoop loop;
  Random random;
  std::vector<float> samples;
};

}  // namespace sa
