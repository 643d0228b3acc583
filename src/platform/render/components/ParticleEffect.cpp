/*
 * Runs a small particle simulation. `Play` and `Simulate` add particles through `Emit`, and each
 * step rebuilds the draw list from the survivors, so a burst becomes drawable only after the next
 * `Simulate`.
 */
#include "platform/render/components/ParticleEffect.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace sa::render {

void ParticleEffect::Awake() {
  live.reserve(static_cast<std::size_t>(std::max(1, maxParticles)));
  drawn.reserve(live.capacity());
}

void ParticleEffect::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEffect::Clear() {
  emitting = false;
  live.clear();
  drawn.clear();
}

void ParticleEffect::Play() {
  live.clear();
  emittedFor = 0;
  carry = 0;
  emitting = duration > 0 && rate > 0;
  Emit(burst);
}

void ParticleEffect::Emit(int count) {
  const Vec3 origin = GetTransform().Position();
  // At capacity, further particles are dropped, not queued.
  for (int i = 0; i < count && static_cast<int>(live.size()) < maxParticles; ++i) {
    Vec3 direction{random.Range(-1.0f, 1.0f), random.Range(-0.2f, 1.0f), random.Range(-1.0f, 1.0f)};
    // A near-zero vector cannot be normalised, so it becomes straight up.
    if (glm::dot(direction, direction) < 1e-6f) direction = math::Up;
    live.push_back({origin, glm::normalize(direction) * speed * random.Range(0.5f, 1.0f), 0});
  }
}

void ParticleEffect::Simulate(float dt) {
  if (emitting) {
    emittedFor += dt;
    carry += rate * dt;
    const int due = static_cast<int>(carry);
    // Keeps the fraction for later frames: rate 30 at 0.02 s gives 0.6, none due, then 1.2, one
    // due and 0.2 kept.
    carry -= static_cast<float>(due);
    Emit(due);
    if (emittedFor >= duration) emitting = false;
  }
  drawn.clear();
  for (Live& particle : live) {
    particle.age += dt;
    particle.velocity.y += gravity * dt;
    particle.position += particle.velocity * dt;
  }
  std::erase_if(live, [&](const Live& particle) { return particle.age >= lifetime; });
  for (const Live& particle : live) {
    // At half its lifetime a particle has t = 0.5 and half its size.
    const float t = math::Clamp01(particle.age / std::max(lifetime, 1e-4f));
    drawn.push_back({particle.position, size * (1 - t), math::Lerp(colorStart, colorEnd, t)});
  }
}

}  // namespace sa::render
