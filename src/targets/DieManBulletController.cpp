/*
 * Puts a check for the player in front of the inherited bullet contact rules, which still run for
 * every collider, the player's included.
 */
#include "targets/DieManBulletController.h"

#include "aiming/PlayerController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/components/TrailRenderer.h"

void DieManBulletController::Awake() {
  trailRenderer = GetGameObject().GetComponent<sa::render::TrailRenderer>();
}

void DieManBulletController::OnDisable() {
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  // Points left in the trail would otherwise draw a streak from the old place when the bullet is
  // enabled elsewhere.
  if (sa::render::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}

void DieManBulletController::OnTriggerEnter(sa::Collider& other) {
  if (other.GetGameObject().CompareTag("Player")) {
    if (PlayerController* agent = PlayerController::Instance()) agent->Death(FailCause::ShotBy(nullptr));
  }
  BulletController::OnTriggerEnter(other);
}
