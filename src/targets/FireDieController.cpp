/*
 * Fires a spread of pooled bullets from the gun as the gunman goes limp. OnInteraction does the
 * work in one pass, guarded by isUse: sound, volley, ragdoll, then leaving the car. OnEnable and
 * OnDisable put back the aim line, the unragdolled body and the animator for the next play.
 */
#include "targets/FireDieController.h"

#include "audio/AudioManager.h"
#include "core/ObjectPoolingManager.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "targets/CarController.h"

void FireDieController::OnEnable() {
  if (sa::GameObject* aim = line.Get()) aim->SetActive(true);
  if (RagdollController* body = ragdoll.Get()) body->OffRagdoll();
  Interaction::OnEnable();
}

void FireDieController::OnDisable() {
  Interaction::OnDisable();
  if (sa::Animator* animator = BodyAnimator()) animator->SetEnabled(true);
}

sa::Animator* FireDieController::BodyAnimator() const {
  if (sa::Animator* own = GetGameObject().GetComponent<sa::Animator>()) return own;
  const RagdollController* body = ragdoll.Get();
  return body ? body->GetGameObject().GetComponent<sa::Animator>() : nullptr;
}

void FireDieController::OnInteraction() {
  if (isUse) return;
  if (DieEventHandler* handler = dieEventHandler.Get()) handler->OnEvent();
  isUse = true;
  if (sa::GameObject* aim = line.Get()) aim->SetActive(false);
  if (sa::GameObject* shown = effect.Get()) shown->SetActive(true);
  if (TargetManager* registry = TargetManager::Instance()) registry->interactionTarget = look;

  sa::Transform& self = GetTransform();
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayEffectSoundStart(count >= ShotGunCount ? "ShotGun" : "Pistol", 1.0f, self);
  }

  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  sa::GameObject* muzzle = gun.Get();
  sa::Random& random = sa::Engine::Current().GetRandom();
  const sa::Vec3 right = self.Right();
  // Odd bullets fan out to the left one step further each time, even ones to the right,
  // starting from no offset, so the volley spreads both ways from the straight first shot.
  float left = -1;
  float rightSteps = 0;
  // Without a gun or a pool manager no bullet is fired, yet he still falls and leaves the car.
  for (std::int32_t i = 0; muzzle && pools && i < count; ++i) {
    bullet = pools->GetObject("DieManBullet", muzzle->GetTransform().Position(), BulletLifetime);
    dir = muzzle->GetTransform().Forward();
    if (i > 0) {
      if (i % 2 == 1) {
        dir += right * left * FanStep;
        left -= 1;
      } else {
        // The step grows after use, so bullet 2 has no sideways offset: five bullets shift by 0,
        // -0.05, 0, -0.10 and +0.05 along the right axis.
        dir += right * rightSteps * FanStep;
        rightSteps += 1;
      }
      dir.y += random.Range(-HeightJitter, HeightJitter);
    }
    sa::GameObject* shot = bullet.Get();
    if (!shot) continue;
    // The direction is not normalized after fanning, so one step moves the goal 10 * 0.05 = 0.5
    // units sideways. The reach counts from his own position, not the muzzle.
    const sa::Vec3 goal = self.Position() + dir * BulletReach;
    sa::Engine::Current()
        .Tweens()
        .Path(shot->GetTransform(), {goal}, Utility::bulletSpeed,
              {.type = sa::PathType::Linear, .mode = sa::PathMode::World, .resolution = 10})
        .SetSpeedBased()
        .SetEase(sa::Ease::Linear)
        .SetLookAt(sa::PathLookAheadMinimum);
  }

  // The animator goes off first, since it would otherwise keep posing the bones the ragdoll is to
  // move.
  if (sa::Animator* animator = BodyAnimator()) animator->SetEnabled(false);
  if (RagdollController* body = ragdoll.Get()) body->OnRagdoll();

  if (!isRide) return;
  const StageManager* stages = StageManager::Existing();
  Stage* stage = stages ? stages->CurrentStage() : nullptr;
  if (sa::GameObject* road = stage ? stage->road.Get() : nullptr) GetGameObject().SetParent(road);
  if (CarController* ride = car.Get()) ride->GetOut();
}
