#pragma once
#include <cstdint>
#include <vector>

namespace sa {
class Collider;
class GameObject;
class World;
}  // namespace sa

namespace sa::bot {

/// What a collider is to a planned flight.
enum class ObstacleKind : std::uint8_t {
  None,  ///< the bullet flies through it or ignores it (targets, windows, the floor, the agent)
  Soft,  ///< a prop that goes off when hit: allowed, but a detour is preferred
  Hard,  ///< never crossed: walls stop the bullet, and a bystander's death fails the stage
};

/// The one place that says which colliders a planned flight must keep clear of, following the
/// agent's bullet's contact rules, for one shot:
/// - Hard: colliders tagged "Wall" or "AlphaWall"; any part of a bystander (`People` on the
///   object or an ancestor) that stands still; a living target no phase has armed yet, and an
///   unspent prop of a group a later phase arms (its cover): the bullet flies on after a kill, and
///   a death counted early, or a later group's drum set off, spoils the phases.
/// - None: a moving bystander when movers are checked in time (where it is now is not where it
///   will be; `FlightCheck::VerifyMovers` keeps the flight clear of it); the near-miss zone of a
///   character (`EmojiEventHandler`: a bullet passing there pays a bonus); windows; targets that
///   count; what the shot is aimed at; spent props; everything else.
/// - Soft: the other props, which a shot sets off on its way.
class ObstacleRules {
 public:
  /// Whether moving bystanders are left to a check in time.
  enum class Movers : std::uint8_t { AsTheyStand, CheckedInTime };

  /// The rules with no stage in view: no group is known to be unarmed, nothing is aimed at.
  ObstacleRules() = default;
  /// The rules for a shot at `aimedAt` (may be null) in `world`'s current stage, whose armed
  /// groups are read now.
  ObstacleRules(const World& world, const GameObject* aimedAt, Movers movers = Movers::CheckedInTime);

  /// What `collider` is to this shot.
  ObstacleKind Classify(const Collider& collider) const;
  /// True for a target no phase has armed yet (false with no stage in view).
  bool IsUnarmedTarget(const GameObject& target) const;
  /// True when `object` lies in a group the kill script arms in a phase still to come.
  bool InLaterGroup(const GameObject& object) const;
  /// What the shot is aimed at, or null.
  const GameObject* AimedAt() const { return aimedAt; }
  /// Whether moving bystanders are left to the check in time.
  Movers MoverRule() const { return movers; }

 private:
  const GameObject* aimedAt = nullptr;
  std::vector<const GameObject*> armedGroups;  ///< empty when no stage is in view
  std::vector<const GameObject*> laterGroups;
  Movers movers = Movers::AsTheyStand;
};

}  // namespace sa::bot
