#include "bot/ProjectileSize.h"

#include <algorithm>

#include <glm/common.hpp>

#include "aiming/PlayerController.h"
#include "core/ObjectPoolingManager.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/SkinController.h"

namespace sa::bot {

std::optional<float> ProjectileSize::OfPool(const World& world, std::string_view pool) {
  // NOTE: found, not `Instance()`, which would create a pooling manager in a world without one.
  const ObjectPoolingManager* pools = world.FindObjectOfType<ObjectPoolingManager>();
  if (!pools) return std::nullopt;
  // The manager keeps one holder per pool, named after it, with the pool's copies under it.
  const GameObject* holder = pools->GetGameObject().FindChild(pool);
  if (!holder || holder->ChildCount() == 0) return std::nullopt;
  const GameObject& copy = holder->Child(0);
  const SphereCollider* sphere = copy.GetComponent<SphereCollider>();
  if (!sphere) return std::nullopt;
  const Vec3 scale = glm::abs(copy.GetTransform().LossyScale());
  return sphere->Radius() * std::max({scale.x, scale.y, scale.z});
}

float ProjectileSize::OfEquipped(const World& world) {
  const WeaponShot weapon = PlayerController::WeaponOf(SkinController::EquippedSkin());
  return OfPool(world, weapon.pool).value_or(BulletRadius);
}

}  // namespace sa::bot
