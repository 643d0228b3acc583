#pragma once
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/scene/Ref.h"

namespace sa {
class GameObject;
class PhysicsWorld;
class World;
}  // namespace sa
class Interaction;

namespace sa::bot {

class ObstacleRules;

/// What setting a prop off would do, by the props' own rules: a drum's blast kills targets
/// (tagged "Target") and bystanders on the "Target" layer whose bodies stand within its `range`,
/// and 0.2 s later sets off every unspent prop its blast sphere catches; a dropping drum falls
/// first and bursts where it lands; a hanging load kills whatever it falls on before it lands; a
/// button does what the prop it drives does. Windows and the rest kill nobody.
struct PropEffect {
  std::vector<Ref<GameObject>> kills;  ///< targets of the armed phases it would kill
  bool harmsInnocent =
      false;          ///< a bystander or hostage (with a margin), or a later phase's target, is in reach
  float seconds = 0;  ///< game seconds from the go-off to its last kill or blast
};

/// A prop worth shooting: the way to targets that no direct shot reaches, or to a group
/// clustered round it.
struct PropChoice {
  Ref<GameObject> prop;  ///< the prop's object, to aim at
  PropEffect effect;     ///< what it does if it goes off when the planner first asked
};

/// Finds the props whose going-off clears targets and harms nobody it must not.
class PropPlanner {
 public:
  /// World units kept between a bystander's body and the reach of a blast or a falling load.
  static constexpr float InnocentMargin = 0.6f;

  /// What `prop` does if the bullet sets it off `seconds` of game time from now, movers where
  /// they will be then (`MotionForecast`); `rules` tells the armed phases from the later ones.
  static PropEffect EffectOf(PhysicsWorld& physics, const World& world, const Interaction& prop,
                             float seconds, const ObstacleRules& rules);
  /// What the death of `target` sets off `seconds` from now: a bomb carrier's drum bursting on
  /// its back where the carrier will be then; nothing for any other target.
  static PropEffect DeathEffectOf(PhysicsWorld& physics, const World& world, const GameObject& target,
                                  float seconds, const ObstacleRules& rules);
  /// Checks that no prop the bullet sets off on its way along `path` (launched `launchSeconds`
  /// from now, a ball of `radius`) reaches a bystander, a hostage or a later phase's target.
  static Result<void> VerifyOnTheWay(PhysicsWorld& physics, const World& world, std::span<const Vec3> path,
                                     float launchSeconds, float radius, const ObstacleRules& rules);
  /// The unspent props of `world` that would kill at least one target and harm no innocent if
  /// set off `seconds` from now, the most kills first (ties in scene order).
  static std::vector<PropChoice> Useful(PhysicsWorld& physics, const World& world, float seconds,
                                        const ObstacleRules& rules);
};

}  // namespace sa::bot
