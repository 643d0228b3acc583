#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace sa {
class GameObject;
class World;
}  // namespace sa

namespace sa::bot {

/// How far along the stage's phases a target's group is.
enum class TargetRank {
  Current,  ///< in the group the running phase armed
  Earlier,  ///< in a group an earlier phase armed
  Unarmed,  ///< in no armed group (a later phase's, or one the stage's scripts arm themselves)
};

/// Something the stage still needs killed.
struct LivingTarget {
  Ref<GameObject> object;  ///< the target's object (an `Enemy`, or a drum that counts as a target)
  Vec3 position{0, 0, 0};  ///< its world position
  float distance = 0;      ///< from the gun across the ground plane, world units
  TargetRank rank = TargetRank::Unarmed;  ///< its group's phase
};

/// Lists what is left to kill: every active, enabled `Enemy` that is not dead, and every drum
/// that counts as a target and has not gone off. The armed groups are the current stage's first
/// group and the groups its kill script arms at the end of each phase so far.
class TargetPicker {
 public:
  /// The living targets of `world`, those of the running phase first, then earlier phases',
  /// then unarmed ones; nearest to `gun` first within each (ties in scene order). Killing an
  /// unarmed target would count toward the running phase, so those come only when nothing
  /// armed is left to try.
  static std::vector<LivingTarget> Living(const World& world, const Vec3& gun);
  /// True while `target` is still something to kill.
  static bool IsAlive(const GameObject& target);
  /// The group holders the current stage of `world` has armed, in phase order (the last is the
  /// running phase's); empty when `world` has no stage in play.
  static std::vector<const GameObject*> ArmedGroups(const World& world);
  /// The group holders of `world`'s current stage that its kill script arms in phases still to
  /// come; empty when `world` has no stage in play.
  static std::vector<const GameObject*> LaterGroups(const World& world);
  /// The phase of `target` among `groups` (from `ArmedGroups`).
  static TargetRank RankOf(const GameObject& target, const std::vector<const GameObject*>& groups);
};

}  // namespace sa::bot
