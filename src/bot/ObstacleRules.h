#pragma once
#include <cstdint>

namespace sa {
class Collider;
}

namespace sa::bot {

/// What a collider is to a planned flight.
enum class ObstacleKind : std::uint8_t {
  None,  ///< the bullet flies through it or ignores it (targets, windows, the floor, the agent)
  Soft,  ///< a prop that goes off when hit: allowed, but a detour is preferred
  Hard,  ///< never crossed: walls stop the bullet, and a bystander's death fails the stage
};

/// The one place that says which colliders a planned flight must keep clear of, following the
/// agent's bullet's contact rules.
class ObstacleRules {
 public:
  /// Hard for colliders tagged "Wall" or "AlphaWall" and for any part of a bystander (`People`
  /// on the object or an ancestor); Soft for props (`Interaction`) other than windows and
  /// target drums; None for the rest.
  static ObstacleKind Classify(const Collider& collider);
};

}  // namespace sa::bot
