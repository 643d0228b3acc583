#pragma once
#include "platform/engine/EngineSystem.h"

namespace sa {

class World;

/// Runs every animator of a world in the animator phase of the frame: each active, enabled and
/// started `Animator` advances by the frame's game delta time, in the order the animators became
/// live, running its state behaviours. Animators enabled during the phase wait for the next frame.
class AnimationSystem : public EngineSystem {
 public:
  /// Animates the animators of `world`, which must outlive the system.
  explicit AnimationSystem(World& world) : world(world) {}

  void OnAnimate(const Time& time) override;

 private:
  World& world;
};

}  // namespace sa
