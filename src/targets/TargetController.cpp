/*
 * Takes an armed target from gauge to shot and from hit to death. A full gauge picks the bend and
 * starts the firing animation; the shot comes in a separate call to `Fire`, which uses the
 * `curveX` that `FireAction` left, so the two must run in that order. Hits lower `life`, and the
 * one that brings it to 0 marks the target dead, checks for victory and then calls `DeathHandler`.
 */
#include "targets/TargetController.h"

#include <vector>

#include "aiming/Bullet.h"
#include "aiming/CurveShotHelper.h"
#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerController.h"
#include "audio/AudioManager.h"
#include "core/ObjectPoolingManager.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "targets/MonsterBulletController.h"

namespace {

// Without a stage manager the stage counts as not failed, so shots go ahead.
bool StageFailed() {
  const StageManager* stages = StageManager::Existing();
  return stages && stages->currentStageFailed;
}

void PlayAtGun(const char* clip, float volume) {
  AudioManager* audio = AudioManager::Instance();
  PlayerAnimatorController* agent = PlayerAnimatorController::Instance();
  if (audio && agent) audio->PlayEffectSoundStart(clip, volume, agent->GetGun());
}

}  // namespace

void TargetController::OnEnable() {
  if (RagdollController* body = ragdoll.Get()) body->OffRagdoll();
  life = defaultLife;
  Enemy::OnEnable();
}

void TargetController::Setting() { SettingHandler(); }

void TargetController::SettingHandler() { OnGague(); }

// Draws of 0, 2 and 4 give a positive bend and 1 and 3 a negative one, so on average three shots
// in five trigger "LeftFire". The result is never 0, which lets `curveX >= 1` stand for the sign.
std::int32_t TargetController::DrawCurveX(sa::Random& random) {
  const std::int32_t bend = random.Range(0, 5) + 1;
  return bend % 2 == 0 ? -bend : bend;
}

void TargetController::FireAction() {
  if (StageFailed()) return;
  sa::Animator* body = animator.Get();
  if (body) body->SetBool("DontWalk", true);
  curveX = DrawCurveX(sa::Engine::Current().GetRandom());
  if (body) body->SetTrigger(curveX >= 1 ? "LeftFire" : "RightFire");
}

void TargetController::Fire() {
  if (StageFailed()) return;
  PlayAtGun(FireSound, 0.5f);
  LaunchShot();
}

void TargetController::LaunchShot() {
  // Tested here as well as in `Fire`, because `WalkingTarget` calls this step directly.
  if (StageFailed()) return;
  const CurveShotHelper* curves = CurveShotHelper::Instance();
  const PlayerController* agent = PlayerController::Instance();
  const sa::GameObject* muzzle = agent ? agent->hitPoint.Get() : nullptr;
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  if (!curves || !muzzle || !pools) return;
  const std::vector<sa::Vec3> path = curves->Curve(GetGameObject(), *muzzle, curveX);
  sa::GameObject* bullet = pools->GetObject("MonsterBullet", path.front(), BulletLifetime);
  if (!bullet) return;

  // Resolved again when the path ends, so the callback does nothing if the bullet component is
  // gone by then.
  sa::Ref<Bullet> flight(bullet->GetComponent<Bullet>());
  sa::Engine::Current()
      .Tweens()
      .Path(bullet->GetTransform(), path, Utility::bulletSpeed,
            {.type = sa::PathType::CatmullRom, .mode = sa::PathMode::World, .resolution = 10})
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .SetLookAt(sa::PathLookAheadMinimum)
      .OnComplete([flight] {
        if (Bullet* straight = flight.Get()) straight->ForwadGo();
      });
  if (MonsterBulletController* shot = bullet->GetComponent<MonsterBulletController>()) shot->enemy = this;
}

// With two lives, the first hit leaves `life` at 1 and is counted; the second brings it to 0, is
// counted too and kills. A third takes it to -1 and adds only the sound and the ragdoll call.
void TargetController::Death() {
  const bool wasDead = isDie;
  --life;
  PlayAtGun(HitSound, 1.0f);
  if (RagdollController* body = ragdoll.Get()) body->OnRagdoll();

  TargetManager& registry = TargetManager::Require();
  if (!wasDead) {
    HitHandler();
    registry.Death();
    StageManager::Instance()->KillEvent();
  }
  if (life == 0 && !wasDead) {
    isDie = true;
    ReturnGauge();
    // The bullet records its kill only once this returns: handed over here, the victory films
    // this kill and not the one before it (or nobody, on a stage of one target).
    registry.CheckVictory(&GetGameObject());
    DeathHandler();
  }
}
