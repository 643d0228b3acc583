#include "bot/ObstacleRules.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "stages/BoomDrumcan.h"
#include "stages/Interaction.h"
#include "stages/WindowController.h"
#include "targets/Enemy.h"
#include "targets/People.h"

namespace sa::bot {

ObstacleKind ObstacleRules::Classify(const Collider& collider) {
  const GameObject& object = collider.GetGameObject();
  if (object.CompareTag("Wall") || object.CompareTag("AlphaWall")) return ObstacleKind::Hard;
  // A bullet only kills through the collider on the bystander's own object, but its ragdoll's
  // limbs stand right next to it: none of them is a way through.
  if (object.GetComponentInParent<People>()) return ObstacleKind::Hard;
  if (object.GetComponent<Enemy>()) return ObstacleKind::None;
  if (const Interaction* prop = object.GetComponent<Interaction>()) {
    if (dynamic_cast<const WindowController*>(prop)) return ObstacleKind::None;
    if (const auto* drum = dynamic_cast<const BoomDrumcan*>(prop); drum && drum->isMonster)
      return ObstacleKind::None;
    return prop->isUse ? ObstacleKind::None : ObstacleKind::Soft;
  }
  return ObstacleKind::None;
}

}  // namespace sa::bot
