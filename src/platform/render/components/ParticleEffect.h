#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/random/Random.h"
#include "platform/render/DrawItems.h"

namespace sa::render {

/// A particle effect of coloured camera-facing squares: a burst at `Play()` and an optional
/// continuous emission for `duration` seconds. Plays while emitting or while particles live;
/// the renderer draws `Particles()`. The render system simulates it in game time each frame.
class ParticleEffect : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "ParticleEffect";
  int burst = 12;         ///< particles emitted at once when played
  float rate = 0;         ///< particles per second while emitting
  float duration = 0;     ///< seconds of continuous emission after the burst
  float lifetime = 0.6f;  ///< seconds each particle lives
  float speed = 3;        ///< initial speed, units per second, in a random direction
  float size = 0.15f;     ///< edge length at birth, world units (shrinks to 0)
  float gravity = -6;     ///< vertical acceleration, units per second squared
  Color colorStart{1, 0.9f, 0.5f, 1};
  Color colorEnd{1, 0.3f, 0.1f, 0};
  bool playOnEnable = true;  ///< plays whenever its object is shown (pooled effects)
  int maxParticles = 64;     ///< capacity, reserved once so playing never allocates

  static void DescribeFields(FieldList<ParticleEffect>& fields) {
    fields.Add("burst", &ParticleEffect::burst)
        .Add("rate", &ParticleEffect::rate)
        .Add("duration", &ParticleEffect::duration)
        .Add("lifetime", &ParticleEffect::lifetime)
        .Add("speed", &ParticleEffect::speed)
        .Add("size", &ParticleEffect::size)
        .Add("gravity", &ParticleEffect::gravity)
        .Add("colorStart", &ParticleEffect::colorStart)
        .Add("colorEnd", &ParticleEffect::colorEnd)
        .Add("playOnEnable", &ParticleEffect::playOnEnable)
        .Add("maxParticles", &ParticleEffect::maxParticles);
  }

  /// Restarts the effect: clears live particles, emits the burst, starts the emission time.
  void Play();
  /// Stops emitting; live particles fade out.
  void Stop() { emitting = false; }
  /// Stops at once and clears every particle.
  void Clear();
  /// True while emitting or while any particle lives.
  bool IsPlaying() const { return emitting || !live.empty(); }
  /// The squares to draw this frame, in world space.
  const std::vector<Particle>& Particles() const { return drawn; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Clear(); }
  /// Advances the simulation by `dt` game seconds (called once per frame by the render system).
  void Simulate(float dt);

 private:
  struct Live {
    Vec3 position, velocity;
    float age;
  };
  void Emit(int count);
  std::vector<Live> live;
  std::vector<Particle> drawn;
  Random random{7};
  float emittedFor = 0;
  float carry = 0;
  bool emitting = false;
};

}  // namespace sa::render
