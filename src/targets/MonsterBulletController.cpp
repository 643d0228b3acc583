/*
 * Ends a target's bullet flight: touching the agent throws body parts and may kill, and disabling
 * stops the tween and wipes the trail.
 */
#include "targets/MonsterBulletController.h"

#include "aiming/PlayerController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/components/TrailRenderer.h"
#include "targets/Enemy.h"

void MonsterBulletController::Awake() {
  trailRenderer = GetGameObject().GetComponent<sa::render::TrailRenderer>();
}

void MonsterBulletController::OnDisable() {
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  if (sa::render::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}

void MonsterBulletController::OnTriggerEnter(sa::Collider& other) {
  sa::GameObject& body = other.GetGameObject();
  PlayerController* agent = body.GetComponent<PlayerController>();
  if (!agent) return;
  // The hit throws the bones even when the shooter is already dead; only the kill below depends on
  // the shooter, and an empty reference counts as dead.
  EntitiyBoneExp(body);
  const Enemy* shooter = enemy.Get();
  // A bullet still in the air when its shooter was killed does no harm.
  if (shooter && !shooter->isDie) agent->Death(FailCause::ShotBy(&shooter->GetGameObject()));
}
