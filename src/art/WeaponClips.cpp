#include "art/ClipRecipes.h"
#include "platform/audio/ClipBuilder.h"

namespace art::recipes {
namespace {

// The parts every firearm shares; the guns differ in weight, brightness and tail.
struct ShotDef {
  float bodyDecay = 0.045f;  // seconds: how long the blast's roar lasts
  float brightness = 9000;   // Hz: the blast's opening cutoff
  float thumpHz = 160;       // Hz: start of the low kick's fall
  float thumpDecay = 0.05f;  // seconds
  float thumpLevel = 0.8f;
  float tailDecay = 0.12f;  // seconds: the room answering
  float tailLevel = 0.12f;
};

void AddShot(ClipBuilder& clip, const ShotDef& shot, float length) {
  // The blast: broadband noise whose top closes quickly, the way a muzzle report dulls.
  clip.AddNoise(
      {.duration = length * 0.9f,
       .envelope = {.attack = 0.0005f, .hold = 0.004f, .decay = shot.bodyDecay, .release = length * 0.3f},
       .cutoff = shot.brightness,
       .endCutoff = shot.brightness * 0.13f});
  // The crack: a few milliseconds of highs on top.
  clip.AddNoise({.duration = 0.03f,
                 .amplitude = 0.6f,
                 .envelope = {.attack = 0.0003f, .decay = 0.006f, .release = 0.01f},
                 .filter = FilterMode::HighPass,
                 .cutoff = 3000});
  clip.AddTone({.duration = shot.thumpDecay * 4,
                .frequency = shot.thumpHz,
                .endFrequency = shot.thumpHz * 0.35f,
                .amplitude = shot.thumpLevel,
                .envelope = {.attack = 0.001f, .decay = shot.thumpDecay, .release = shot.thumpDecay}});
  clip.AddNoise({.start = 0.01f,
                 .duration = length * 0.85f,
                 .amplitude = shot.tailLevel,
                 .envelope = {.attack = 0.01f, .decay = shot.tailDecay, .release = length * 0.3f},
                 .filter = FilterMode::BandPass,
                 .cutoff = 800,
                 .resonance = 0.8f});
}

}  // namespace

AudioClip Pistol() {
  ClipBuilder clip("Pistol", 0.45f, ClipLoop::OneShot, 101);
  AddShot(clip, {}, 0.45f);
  return std::move(clip).Build(0.95f);
}

AudioClip Revolver() {
  ClipBuilder clip("Revolver", 0.7f, ClipLoop::OneShot, 102);
  AddShot(clip,
          {.bodyDecay = 0.07f,
           .brightness = 7000,
           .thumpHz = 120,
           .thumpDecay = 0.08f,
           .thumpLevel = 1.0f,
           .tailDecay = 0.2f,
           .tailLevel = 0.18f},
          0.7f);
  return std::move(clip).Build(0.95f);
}

AudioClip Silenced() {
  ClipBuilder clip("Slienced", 0.25f, ClipLoop::OneShot, 103);
  // A suppressed shot is mostly a breathy "pft" and the slide's click.
  clip.AddNoise({.duration = 0.14f,
                 .envelope = {.attack = 0.001f, .decay = 0.025f, .release = 0.04f},
                 .filter = FilterMode::BandPass,
                 .cutoff = 1800,
                 .endCutoff = 900,
                 .resonance = 1.0f});
  clip.AddTone({.duration = 0.015f,
                .frequency = 3200,
                .amplitude = 0.3f,
                .envelope = {.attack = 0.0005f, .decay = 0.003f, .release = 0.005f}});
  clip.AddTone({.start = 0.002f,
                .duration = 0.08f,
                .frequency = 220,
                .endFrequency = 90,
                .amplitude = 0.4f,
                .envelope = {.attack = 0.001f, .decay = 0.02f, .release = 0.03f}});
  return std::move(clip).Build(0.6f);
}

AudioClip SilverBullet() {
  ClipBuilder clip("SliverBullet", 1.2f, ClipLoop::OneShot, 104);
  AddShot(clip, {.brightness = 11000, .thumpLevel = 0.6f}, 0.45f);
  // The ring: inharmonic partials, like struck metal, so it reads as special rather than musical.
  struct Partial {
    float hz, level, decay;
  };
  constexpr Partial partials[] = {
      {1870, 0.35f, 0.35f}, {2960, 0.25f, 0.25f}, {4230, 0.15f, 0.18f}, {5510, 0.08f, 0.12f}};
  for (const Partial& p : partials) {
    clip.AddTone({.start = 0.002f,
                  .duration = 1.15f,
                  .frequency = p.hz,
                  .amplitude = p.level,
                  .envelope = {.attack = 0.002f, .decay = p.decay, .release = 0.2f},
                  .vibratoHz = 6,
                  .vibratoDepth = 0.03f});
  }
  return std::move(clip).Build(0.95f);
}

AudioClip ShotGun() {
  ClipBuilder clip("ShotGun", 0.9f, ClipLoop::OneShot, 105);
  AddShot(clip,
          {.bodyDecay = 0.11f,
           .brightness = 6000,
           .thumpHz = 90,
           .thumpDecay = 0.12f,
           .thumpLevel = 1.0f,
           .tailDecay = 0.25f,
           .tailLevel = 0.2f},
          0.9f);
  return std::move(clip).Build(0.95f);
}

AudioClip Wind() {
  ClipBuilder clip("Wind", 0.3f, ClipLoop::OneShot, 106);
  // A thrown blade passing: a resonant band of noise rising and falling, plus a faint whistle.
  clip.AddNoise({.duration = 0.18f,
                 .envelope = {.attack = 0.06f, .release = 0.08f},
                 .filter = FilterMode::BandPass,
                 .cutoff = 600,
                 .endCutoff = 1800,
                 .resonance = 4});
  clip.AddNoise({.start = 0.1f,
                 .duration = 0.2f,
                 .envelope = {.attack = 0.06f, .release = 0.12f},
                 .filter = FilterMode::BandPass,
                 .cutoff = 1800,
                 .endCutoff = 700,
                 .resonance = 4});
  clip.AddTone({.start = 0.02f,
                .duration = 0.25f,
                .frequency = 900,
                .endFrequency = 1500,
                .amplitude = 0.06f,
                .envelope = {.attack = 0.08f, .release = 0.12f}});
  return std::move(clip).Build(0.7f);
}

}  // namespace art::recipes
