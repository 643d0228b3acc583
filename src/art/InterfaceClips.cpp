/*
 * Builds the short interface sounds by layering tones and noise bursts. Each recipe opens a
 * one-shot ClipBuilder with the clip's name and length in seconds, adds layers at their own start
 * times, filters the mix where it needs dulling, and gives the builder up to Build. Filtering
 * therefore has to come before Build. AddBell and AddBrass supply notes that several layers or
 * pitches share; the recipes keep no state between calls.
 */
#include "art/ClipRecipes.h"
#include "platform/audio/ClipBuilder.h"

namespace art::recipes {
namespace {

// Equal-tempered pitches used by the stings, in Hz.
constexpr float G4 = 392.00f, C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.50f,
                E6 = 1318.51f, G6 = 1567.98f, C4 = 261.63f;

// A soft mallet-like note: a triangle with a sine an octave up.
void AddBell(ClipBuilder& clip, float start, float hz, float length, float decay, float level) {
  // Both tones share this envelope, so the octave fades with the note instead of outlasting it.
  const Envelope envelope{.attack = 0.005f, .hold = 0.02f, .decay = decay, .release = 0.08f};
  clip.AddTone({.start = start,
                .duration = length,
                .frequency = hz,
                .wave = Waveform::Triangle,
                .amplitude = level,
                .envelope = envelope,
                .vibratoHz = 5,
                .vibratoDepth = 0.08f});
  // At level 0.5 the octave gets 0.175, enough to brighten the note without being heard as a
  // second one.
  clip.AddTone({.start = start,
                .duration = length,
                .frequency = hz * 2,
                .amplitude = level * 0.35f,
                .envelope = envelope});
}

// A brass-like note: a saw for the edge and a sine for the body, swelling in; the clip's final
// low-pass takes the buzz off.
void AddBrass(ClipBuilder& clip, float start, float hz, float length, float level) {
  // The release is capped at 40% of the note so that short notes still have a body: a 0.1 s note
  // releases over 0.04 s, while a 1.35 s note gets the full 0.15 s.
  const Envelope envelope{.attack = 0.025f, .release = std::min(0.15f, length * 0.4f)};
  clip.AddTone({.start = start,
                .duration = length,
                .frequency = hz,
                .wave = Waveform::Saw,
                .amplitude = level * 0.45f,
                .envelope = envelope,
                .vibratoHz = 5.5f,
                .vibratoDepth = 0.1f});
  // The body carries the full level against the saw's 0.45 of it, and stays free of vibrato.
  clip.AddTone(
      {.start = start, .duration = length, .frequency = hz, .amplitude = level, .envelope = envelope});
}

}  // namespace

AudioClip Button() {
  ClipBuilder clip("Button", 0.09f, ClipLoop::OneShot, 301);
  clip.AddTone({.duration = 0.06f,
                .frequency = 1400,
                .endFrequency = 1000,
                .envelope = {.attack = 0.001f, .decay = 0.012f, .release = 0.02f}});
  // Eight milliseconds of highs sharpen the onset of the falling tone, which goes on alone after
  // them.
  clip.AddNoise({.duration = 0.008f,
                 .amplitude = 0.3f,
                 .envelope = {.attack = 0.0005f, .decay = 0.0015f, .release = 0.003f},
                 .filter = FilterMode::HighPass,
                 .cutoff = 4000});
  return std::move(clip).Build(0.55f);
}

AudioClip Victory() {
  // The length is exact: the last bell and the chord both start at 0.3 s and last 1.0 s, ending at
  // 1.3 s. Lengthening either means lengthening the clip.
  ClipBuilder clip("Victory", 1.3f, ClipLoop::OneShot, 302);
  // C major, rising, the top note left to ring over a quiet chord.
  AddBell(clip, 0.0f, C5, 0.35f, 0.25f, 0.5f);
  AddBell(clip, 0.1f, E5, 0.35f, 0.25f, 0.5f);
  AddBell(clip, 0.2f, G5, 0.35f, 0.25f, 0.5f);
  AddBell(clip, 0.3f, C6, 1.0f, 0.4f, 0.55f);
  // G4 and E5 enter together with the top C6 and complete the C major chord under it.
  for (const float hz : {G4, E5}) {
    clip.AddTone({.start = 0.3f,
                  .duration = 1.0f,
                  .frequency = hz,
                  .amplitude = 0.15f,
                  .envelope = {.attack = 0.02f, .decay = 0.5f, .release = 0.3f}});
  }
  return std::move(clip).Build(0.8f);
}

// Two sweeps rise two octaves side by side, 300 to 1200 Hz and 600 to 2400 Hz. Equal durations
// keep the second an octave above the first all the way, so change them together.
AudioClip GaugeUp() {
  ClipBuilder clip("Gauge Up", 0.35f, ClipLoop::OneShot, 303);
  clip.AddTone({.duration = 0.3f,
                .frequency = 300,
                .endFrequency = 1200,
                .wave = Waveform::Triangle,
                .amplitude = 0.8f,
                .envelope = {.attack = 0.005f, .release = 0.06f}});
  clip.AddTone({.duration = 0.3f,
                .frequency = 600,
                .endFrequency = 2400,
                .amplitude = 0.25f,
                .envelope = {.attack = 0.005f, .release = 0.06f}});
  return std::move(clip).Build(0.5f);
}

AudioClip ItemBuy() {
  ClipBuilder clip("ItemBuy", 0.7f, ClipLoop::OneShot, 304);
  // The coin: a short note and a higher one that rings, square-edged but kept quiet.
  struct Note {
    float start, hz, length, decay;
  };
  // The second note enters at 0.08 s while the first still sounds until 0.12 s, and it ends at
  // 0.68 s, inside the 0.7 s clip.
  constexpr Note notes[] = {{0.0f, B5, 0.12f, 0.15f}, {0.08f, E6, 0.6f, 0.3f}};
  for (const Note& note : notes) {
    const Envelope envelope{.attack = 0.002f, .decay = note.decay, .release = 0.05f};
    clip.AddTone({.start = note.start,
                  .duration = note.length,
                  .frequency = note.hz,
                  .wave = Waveform::Square,
                  .amplitude = 0.3f,
                  .envelope = envelope});
    // A purer tone at the same pitch, louder than the square, keeps the note round.
    clip.AddTone({.start = note.start,
                  .duration = note.length,
                  .frequency = note.hz,
                  .amplitude = 0.5f,
                  .envelope = envelope});
  }
  // Softens the square's edge: the fifth harmonic of E6, near 6593 Hz, already lies above this
  // cutoff.
  clip.LowPass(6000);
  return std::move(clip).Build(0.65f);
}

AudioClip NewAgent() {
  ClipBuilder clip("New Agent", 1.8f, ClipLoop::OneShot, 305);
  // The fanfare: three pick-up notes, then a held major chord.
  for (const float start : {0.0f, 0.12f, 0.24f}) AddBrass(clip, start, G4, 0.1f, 0.6f);
  // The chord falls on the next 0.12 s step after the pick-ups and ends at 1.71 s. Its notes are
  // quieter than the pick-ups because four of them add up.
  for (const float hz : {C4, C5, E5, G5}) AddBrass(clip, 0.36f, hz, 1.35f, 0.35f);
  clip.LowPass(3500);
  return std::move(clip).Build(0.8f);
}

AudioClip NewAgentPanel() {
  // The audio manager looks clips up by exactly this spelling, so a change on one side alone would
  // leave the effect without a clip.
  ClipBuilder clip("New Agnet Panel", 0.45f, ClipLoop::OneShot, 306);
  // A panel sliding up: a soft glide in fifths and a small chime when it lands.
  clip.AddTone({.duration = 0.25f,
                .frequency = 520,
                .endFrequency = 1040,
                .amplitude = 0.5f,
                .envelope = {.attack = 0.01f, .release = 0.08f}});
  // The upper glide starts 0.05 s late but is shorter by as much, so both arrive at 0.25 s.
  clip.AddTone({.start = 0.05f,
                .duration = 0.2f,
                .frequency = 780,
                .endFrequency = 1560,
                .amplitude = 0.2f,
                .envelope = {.attack = 0.01f, .release = 0.08f}});
  // The chime enters at 0.22 s, just before the glides end, so no gap opens between them.
  clip.AddTone({.start = 0.22f,
                .duration = 0.22f,
                .frequency = G6,
                .amplitude = 0.3f,
                .envelope = {.attack = 0.002f, .decay = 0.08f, .release = 0.05f}});
  return std::move(clip).Build(0.55f);
}

}  // namespace art::recipes
