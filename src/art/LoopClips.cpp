#include <array>
#include <cmath>

#include "art/ClipRecipes.h"
#include "platform/audio/ClipBuilder.h"

namespace art::recipes {
namespace {

float Midi(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

}  // namespace

AudioClip CarEngine() {
  // Two seconds, and every frequency below is a whole number of hertz, so each partial and each
  // wobble completes whole cycles and the loop has no seam.
  constexpr float Length = 2.0f;
  ClipBuilder clip("Car", Length, ClipLoop::Seamless, 401);
  constexpr float Firing = 40;  // Hz: the engine's pulse at a steady cruise
  clip.AddTone(
      {.duration = Length, .frequency = Firing, .amplitude = 0.5f, .tremoloHz = 2, .tremoloDepth = 0.15f});
  clip.AddTone({.duration = Length, .frequency = 2 * Firing, .amplitude = 0.35f});
  clip.AddTone(
      {.duration = Length, .frequency = 3 * Firing, .amplitude = 0.2f, .tremoloHz = 3, .tremoloDepth = 0.3f});
  // The saw starts half a cycle in, so its edge never lands on the seam.
  clip.AddTone({.start = 0.5f / Firing,
                .duration = Length,
                .frequency = Firing,
                .wave = Waveform::Saw,
                .amplitude = 0.12f});
  // The rumble: low noise chopped by the firing pulse, and a little mechanical rattle above it.
  clip.AddNoise(
      {.duration = Length, .amplitude = 0.8f, .cutoff = 350, .tremoloHz = Firing, .tremoloDepth = 0.7f});
  clip.AddNoise({.duration = Length,
                 .amplitude = 0.15f,
                 .filter = FilterMode::BandPass,
                 .cutoff = 900,
                 .resonance = 1.5f,
                 .tremoloHz = Firing / 2,
                 .tremoloDepth = 0.5f});
  clip.LowPass(2500);
  return std::move(clip).Build(0.7f);
}

AudioClip Music() {
  // Four bars at 96 beats a minute: exactly ten seconds. A minor with the harmonic minor's E major
  // as the turnaround, which keeps it uneasy; soft pads, a pulsing bass, a quiet arpeggio and a
  // ticking off-beat. Notes ring across the end into the start, so the loop is seamless.
  constexpr float Beat = 60.0f / 96.0f;
  constexpr float Bar = 4 * Beat;
  constexpr float Eighth = Beat / 2;
  ClipBuilder clip("Music", 4 * Bar, ClipLoop::Seamless, 501);

  // Chords as MIDI notes (root, third, fifth) around middle C: Am, F, Dm, E.
  constexpr std::array<std::array<int, 3>, 4> chords = {
      {{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}}};
  constexpr std::array<int, 8> arpeggio = {0, 2, 1, 2, 0, 2, 1, 2};

  for (int bar = 0; bar < 4; ++bar) {
    const float barStart = static_cast<float>(bar) * Bar;
    const std::array<int, 3>& chord = chords[static_cast<std::size_t>(bar)];
    for (const int note : chord) {
      const Envelope pad{.attack = 0.5f, .release = 0.6f};
      clip.AddTone({.start = barStart,
                    .duration = Bar + 0.3f,
                    .frequency = Midi(note),
                    .wave = Waveform::Triangle,
                    .amplitude = 0.2f,
                    .envelope = pad});
      // A second voice a few cents sharp makes the pad breathe.
      clip.AddTone({.start = barStart,
                    .duration = Bar + 0.3f,
                    .frequency = Midi(note) * 1.003f,
                    .amplitude = 0.14f,
                    .envelope = pad,
                    .tremoloHz = 0.4f,
                    .tremoloDepth = 0.3f});
    }
    for (int step = 0; step < 8; ++step) {
      const float start = barStart + static_cast<float>(step) * Eighth;
      const bool onBeat = step % 2 == 0;
      clip.AddTone({.start = start,
                    .duration = 0.28f,
                    .frequency = Midi(chord[0] - 24),
                    .wave = Waveform::Triangle,
                    .amplitude = onBeat ? 0.5f : 0.32f,
                    .envelope = {.attack = 0.005f, .decay = 0.12f, .release = 0.05f}});
      const int arpNote = chord[static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(step)])] + 12;
      clip.AddTone({.start = start,
                    .duration = 0.45f,
                    .frequency = Midi(arpNote),
                    .amplitude = 0.2f,
                    .envelope = {.attack = 0.003f, .decay = 0.18f, .release = 0.1f}});
      if (!onBeat) {
        clip.AddNoise({.start = start,
                       .duration = 0.04f,
                       .amplitude = 0.15f,
                       .envelope = {.attack = 0.001f, .decay = 0.01f, .release = 0.02f},
                       .filter = FilterMode::HighPass,
                       .cutoff = 7000});
      }
    }
    // A soft kick on beats one and three, like a slow heartbeat under the harmony.
    for (const float beat : {0.0f, 2.0f}) {
      clip.AddTone({.start = barStart + beat * Beat,
                    .duration = 0.3f,
                    .frequency = 70,
                    .endFrequency = 42,
                    .amplitude = 0.6f,
                    .envelope = {.attack = 0.002f, .decay = 0.09f, .release = 0.08f}});
    }
  }
  clip.LowPass(6000);
  return std::move(clip).Build(0.6f);
}

}  // namespace art::recipes
