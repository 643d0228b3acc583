/*
 * Synthesises the one-shot sounds of impacts and steps. Each recipe opens a clip of fixed length,
 * layers falling tones and short filtered noise bursts on it, and ends by moving the builder into
 * Build, so all layers must be added before that. Times are in seconds and pitches in hertz.
 * Scattered details such as shards and splinters draw their values from the clip's own
 * RandomValue.
 */
#include "art/ClipRecipes.h"
#include "platform/audio/ClipBuilder.h"

namespace art::recipes {
namespace {

// A falling sine: the body of every knock and thud.
void AddThump(ClipBuilder& clip, float start, float fromHz, float toHz, float level, float decay) {
  // The length follows the decay, so a thump needs five decays of room after its start: 0.05 in
  // Hit gives 0.25 s inside a 0.3 s clip.
  clip.AddTone({.start = start,
                .duration = decay * 5,
                .frequency = fromHz,
                .endFrequency = toHz,
                .amplitude = level,
                .envelope = {.attack = 0.001f, .decay = decay, .release = decay}});
}

}  // namespace

AudioClip Hit() {
  ClipBuilder clip("Hit", 0.3f, ClipLoop::OneShot, 201);
  AddThump(clip, 0, 110, 45, 1.0f, 0.05f);
  clip.AddNoise({.duration = 0.08f,
                 .amplitude = 0.6f,
                 .envelope = {.attack = 0.0005f, .decay = 0.015f, .release = 0.03f},
                 .cutoff = 2500,
                 .endCutoff = 400});
  clip.AddNoise({.duration = 0.1f,
                 .amplitude = 0.3f,
                 .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.04f},
                 .filter = FilterMode::BandPass,
                 .cutoff = 400});
  return std::move(clip).Build(0.9f);
}

AudioClip GlassBreak() {
  ClipBuilder clip("GlassBreak", 1.0f, ClipLoop::OneShot, 202);
  clip.AddNoise({.duration = 0.3f,
                 .amplitude = 0.7f,
                 .envelope = {.attack = 0.0005f, .decay = 0.05f, .release = 0.12f},
                 .filter = FilterMode::HighPass,
                 .cutoff = 2500});
  // Shards: short glassy pings scattered over the first 0.7 s, thickest at the start, each with an
  // inharmonic overtone so they sound like glass rather than bells.
  for (int shard = 0; shard < 28; ++shard) {
    const float u = clip.RandomValue();
    // Squaring bunches the starts towards zero: a draw of 0.5 gives 0.175 s, so about half the
    // shards fall in the first quarter of the window.
    const float start = 0.7f * u * u;
    const float hz = 2500 + 4500 * clip.RandomValue();
    const float level = 0.15f + 0.3f * clip.RandomValue();
    const float decay = 0.02f + 0.03f * clip.RandomValue();
    // At most 0.18 s, so even a shard that starts at 0.7 s ends by 0.88 s, within the 1 s clip.
    const float length = 0.06f + 0.12f * clip.RandomValue();
    const Envelope ping{.attack = 0.0005f, .decay = decay, .release = 0.02f};
    clip.AddTone({.start = start, .duration = length, .frequency = hz, .amplitude = level, .envelope = ping});
    // The overtone lies between 6900 and 19320 Hz for the pitches drawn above. Raising that range
    // would bring it close to 22050 Hz, the limit at a 44.1 kHz sample rate.
    clip.AddTone({.start = start,
                  .duration = length,
                  .frequency = hz * 2.76f,
                  .amplitude = level * 0.4f,
                  .envelope = ping});
  }
  return std::move(clip).Build(0.85f);
}

AudioClip Drop() {
  ClipBuilder clip("Drop", 0.5f, ClipLoop::OneShot, 203);
  // The landing and two smaller bounces.
  AddThump(clip, 0, 180, 70, 1.0f, 0.035f);
  clip.AddNoise({.duration = 0.05f,
                 .amplitude = 0.5f,
                 .envelope = {.attack = 0.0005f, .decay = 0.01f, .release = 0.02f},
                 .cutoff = 1500});
  // Each bounce is higher, quieter and shorter than the one before, and the gap shrinks from 0.16
  // s to 0.11 s, as when a thing settles.
  AddThump(clip, 0.16f, 200, 90, 0.45f, 0.025f);
  AddThump(clip, 0.27f, 210, 100, 0.2f, 0.02f);
  return std::move(clip).Build(0.85f);
}

AudioClip Break() {
  ClipBuilder clip("Break", 0.6f, ClipLoop::OneShot, 204);
  // Wood: a hard crack, splinters, and the short hollow ring of the planks.
  clip.AddNoise({.duration = 0.06f,
                 .envelope = {.attack = 0.0005f, .decay = 0.01f, .release = 0.03f},
                 .filter = FilterMode::BandPass,
                 .cutoff = 1800,
                 .resonance = 0.9f});
  for (int splinter = 0; splinter < 8; ++splinter) {
    // A braced initialiser is evaluated left to right, so the draws always go to start, amplitude
    // and cutoff in that order. The last splinter can end at 0.28 s, well inside the clip.
    clip.AddNoise({.start = 0.01f + 0.24f * clip.RandomValue(),
                   .duration = 0.03f,
                   .amplitude = 0.3f + 0.3f * clip.RandomValue(),
                   .envelope = {.attack = 0.0005f, .decay = 0.008f, .release = 0.015f},
                   .filter = FilterMode::BandPass,
                   .cutoff = 1200 + 2300 * clip.RandomValue(),
                   .resonance = 1.5f});
  }
  struct Mode {
    float hz, level, decay;
  };
  // The ratios to the lowest mode, about 1.63 and 2.47, are not whole numbers, which keeps the
  // ring from sounding like a musical note. Higher modes are quieter and die sooner.
  constexpr Mode modes[] = {{190, 0.6f, 0.07f}, {310, 0.4f, 0.05f}, {470, 0.3f, 0.04f}};
  for (const Mode& mode : modes) {
    clip.AddTone({.duration = 0.35f,
                  .frequency = mode.hz,
                  .amplitude = mode.level,
                  .envelope = {.attack = 0.001f, .decay = mode.decay, .release = 0.1f}});
  }
  AddThump(clip, 0, 100, 60, 0.5f, 0.05f);
  return std::move(clip).Build(0.9f);
}

AudioClip Walk() {
  ClipBuilder clip("Walk", 0.18f, ClipLoop::OneShot, 205);
  // Played on every stride at random pitch, so it stays short and soft.
  clip.AddNoise({.duration = 0.09f,
                 .envelope = {.attack = 0.002f, .decay = 0.02f, .release = 0.03f},
                 .cutoff = 900,
                 .endCutoff = 300});
  AddThump(clip, 0, 90, 60, 0.6f, 0.02f);
  // A faint high scuff that begins 10 ms after the thump, so the step does not land as a single
  // knock.
  clip.AddNoise({.start = 0.01f,
                 .duration = 0.05f,
                 .amplitude = 0.12f,
                 .envelope = {.attack = 0.002f, .decay = 0.015f, .release = 0.02f},
                 .filter = FilterMode::HighPass,
                 .cutoff = 3000});
  return std::move(clip).Build(0.6f);
}

}  // namespace art::recipes
