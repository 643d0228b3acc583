/*
 * Judges one collider at a time for a planned shot. The group lists are taken from `TargetPicker`
 * once, at construction, while tags, components, spent flags and motion are read anew on each
 * `Classify` call. Its tests run in order and the first match wins, so moving one changes the
 * answer for objects that fit several.
 */
#include "bot/ObstacleRules.h"

#include <algorithm>

#include "bot/MotionForecast.h"
#include "bot/TargetPicker.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "stages/BoomDrumcan.h"
#include "stages/EmojiEventHandler.h"
#include "stages/Interaction.h"
#include "stages/WindowController.h"
#include "targets/Enemy.h"
#include "targets/People.h"

namespace sa::bot {

ObstacleRules::ObstacleRules(const World& world, const GameObject* aimedAt, Movers movers)
    : aimedAt(aimedAt),
      armedGroups(TargetPicker::ArmedGroups(world)),
      laterGroups(TargetPicker::LaterGroups(world)),
      movers(movers) {}

bool ObstacleRules::IsUnarmedTarget(const GameObject& target) const {
  if (armedGroups.empty()) return false;
  return TargetPicker::RankOf(target, armedGroups) == TargetRank::Unarmed;
}

// The walk starts at the parent, so a group's own object does not count as lying in it.
bool ObstacleRules::InLaterGroup(const GameObject& object) const {
  for (const GameObject* at = object.Parent(); at; at = at->Parent()) {
    if (std::find(laterGroups.begin(), laterGroups.end(), at) != laterGroups.end()) return true;
  }
  return false;
}

ObstacleKind ObstacleRules::Classify(const Collider& collider) const {
  const GameObject& object = collider.GetGameObject();
  if (object.CompareTag("Wall") || object.CompareTag("AlphaWall")) return ObstacleKind::Hard;
  // The zone only watches for bullets; the bullet's contact finds nothing on it to kill.
  if (object.GetComponent<EmojiEventHandler>()) return ObstacleKind::None;
  // A bullet only kills through the collider on the bystander's own object, but its ragdoll's
  // limbs stand right next to it: none of them is a way through.
  if (const People* bystander = object.GetComponentInParent<People>()) {
    // Ancestors count as well: a bystander standing still on a moving carrier is also left to the
    // check in time.
    const bool timed =
        movers == Movers::CheckedInTime && MotionForecast::IsMoving(bystander->GetGameObject());
    return timed ? ObstacleKind::None : ObstacleKind::Hard;
  }
  // Exempts this exact object only; a collider on its child goes on to the tests below.
  if (&object == aimedAt) return ObstacleKind::None;
  if (const Enemy* enemy = object.GetComponent<Enemy>()) {
    return !enemy->isDie && IsUnarmedTarget(object) ? ObstacleKind::Hard : ObstacleKind::None;
  }
  if (const Interaction* prop = object.GetComponent<Interaction>()) {
    if (dynamic_cast<const WindowController*>(prop)) return ObstacleKind::None;
    if (prop->isUse) return ObstacleKind::None;
    // Comes before the `isMonster` test, so a drum that counts as a target is still hard in a
    // later group.
    if (InLaterGroup(object)) return ObstacleKind::Hard;
    if (const auto* drum = dynamic_cast<const BoomDrumcan*>(prop); drum && drum->isMonster)
      return ObstacleKind::None;
    return ObstacleKind::Soft;
  }
  return ObstacleKind::None;
}

}  // namespace sa::bot
