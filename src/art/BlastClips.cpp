#include "art/ClipRecipes.h"
#include "platform/audio/ClipBuilder.h"

namespace art::recipes {

AudioClip Explosion() {
  ClipBuilder clip("Explosion", 1.8f, ClipLoop::OneShot, 206);
  // The crack of the burst: broadband at first, closing fast.
  clip.AddNoise({.duration = 0.12f,
                 .envelope = {.attack = 0.0005f, .decay = 0.025f, .release = 0.05f},
                 .cutoff = 7000,
                 .endCutoff = 1200});
  // The blast's body: a low roar that darkens as it rolls away.
  clip.AddNoise({.duration = 1.7f,
                 .amplitude = 0.9f,
                 .envelope = {.attack = 0.004f, .hold = 0.05f, .decay = 0.35f, .release = 0.6f},
                 .cutoff = 1100,
                 .endCutoff = 90,
                 .resonance = 0.9f});
  // The push felt in the chest.
  clip.AddTone({.duration = 0.9f,
                .frequency = 75,
                .endFrequency = 30,
                .amplitude = 1.0f,
                .envelope = {.attack = 0.002f, .decay = 0.18f, .release = 0.3f}});
  // Debris coming down: short knocks and rattles thinning out over the first second.
  for (int piece = 0; piece < 14; ++piece) {
    const float u = clip.RandomValue();
    clip.AddNoise({.start = 0.15f + 0.9f * u * u,
                   .duration = 0.04f,
                   .amplitude = 0.15f + 0.25f * clip.RandomValue(),
                   .envelope = {.attack = 0.0005f, .decay = 0.01f, .release = 0.02f},
                   .filter = FilterMode::BandPass,
                   .cutoff = 700 + 2600 * clip.RandomValue(),
                   .resonance = 1.4f});
  }
  return std::move(clip).Build(0.95f);
}

}  // namespace art::recipes
