#pragma once
#include <optional>
#include <string_view>

namespace sa {
class World;
}

namespace sa::bot {

/// How fat the agent's shot is. A knife, an axe or a shuriken clips a wall, or the top of a
/// counter below the flight plane, where a bullet slips by; the player sees what the agent
/// holds, and so does the planner.
class ProjectileSize {
 public:
  /// World radius of the plain bullet, the planner's assumption when nothing better is known.
  static constexpr float BulletRadius = 0.1f;

  /// World radius of the sphere trigger of a copy of pool `pool` (its radius times its largest
  /// scale), or none when `world` has no pooling manager, no such pool or no sphere on it.
  static std::optional<float> OfPool(const World& world, std::string_view pool);
  /// World radius of what the equipped skin fires (the stored `Progress::UseSkin`, through the agent's
  /// weapon table); `BulletRadius` when its pool cannot be found.
  static float OfEquipped(const World& world);
};

}  // namespace sa::bot
