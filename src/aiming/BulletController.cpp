#include "aiming/BulletController.h"

#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerController.h"
#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "core/ObjectPoolingManager.h"
#include "core/TargetManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/components/TrailRenderer.h"
#include "stages/BoomDrumcan.h"
#include "stages/Interaction.h"
#include "stages/WindowController.h"
#include "targets/Enemy.h"
#include "targets/People.h"
#include "ui/MainUiController.h"

namespace {

void Haptic() {
  if (GameController* game = GameController::Instance()) game->HpaTic(HapticPattern::Success);
}

void DisableAnimator(sa::GameObject& body) {
  if (sa::Animator* animator = body.GetComponent<sa::Animator>()) animator->SetEnabled(false);
}

}  // namespace

void BulletController::Awake() { trailRenderer = GetGameObject().GetComponent<sa::render::TrailRenderer>(); }

void BulletController::Start() {
  if (sa::render::TrailRenderer* trail = trailRenderer.Get()) trail->time = TrailTime;
}

void BulletController::OnEnable() { StopAndClear(); }

void BulletController::OnDisable() { StopAndClear(); }

// Tweens are killed by target, here the transform; one left running would go on moving a copy that
// the pool has already taken back.
void BulletController::StopAndClear() {
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  if (sa::render::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}

void BulletController::OnTriggerEnter(sa::Collider& other) {
  sa::GameObject& body = other.GetGameObject();
  if (!HitEnemy(body)) return;
  HitPeople(body);
  HitInteraction(body);

  const bool wall = body.CompareTag("Wall");
  if (!wall && !body.CompareTag("AlphaWall")) return;
  // Read before the return: the pool puts a returned copy back at the origin.
  const sa::Vec3 hitPosition = GetTransform().Position();
  if (ObjectPoolingManager* pools = ObjectPoolingManager::Existing()) pools->ReturnObject(&GetGameObject());

  if (PlayerController* player = PlayerController::Instance()) player->MissLastShot(GetGameObject());
  if (wall) {
    // The sparks go back once their particles are gone, so every wall hit of an attempt shows.
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
      pools->GetEffectObject("WallHit", hitPosition);
  }
  if (MainUiController* hud = MainUiController::Instance()) hud->SetLine(false);
}

bool BulletController::HitEnemy(sa::GameObject& body) {
  enemy = body.GetComponent<Enemy>();
  Enemy* target = enemy.Get();
  if (!target) return true;
  if (target->isDie) return false;
  ShowBlood();
  const sa::Ref<sa::GameObject> hit(&body);
  target->Death();
  // The throw comes after the death switched the ragdoll on: pushed while still kinematic, the
  // parts would not move at all.
  if (sa::GameObject* thrown = hit.Get()) EntitiyBoneExp(*thrown);
  // Death may have destroyed or disabled the target: look it up again through the reference.
  if (Enemy* after = enemy.Get(); after && after->life == 0) {
    DisableAnimator(body);
    if (TargetManager* targets = TargetManager::Instance()) targets->lastDeadTarget = &body;
  }
  Haptic();
  return true;
}

void BulletController::HitPeople(sa::GameObject& body) {
  people = body.GetComponent<People>();
  People* bystander = people.Get();
  if (!bystander) return;
  DisableAnimator(body);
  if (TargetManager* targets = TargetManager::Instance()) targets->lastDeadTarget = &body;
  AudioManager* audio = AudioManager::Instance();
  // The sound is given the gun's transform, not the body's, so it needs both singletons.
  if (PlayerAnimatorController* hands = PlayerAnimatorController::Instance(); audio && hands) {
    audio->PlayEffectSoundStart("Hit", 1, hands->GetGun());
  }
  ShowBlood();
  bystander->Death();
  Haptic();
}

void BulletController::HitInteraction(sa::GameObject& body) {
  interaction = body.GetComponent<Interaction>();
  Interaction* prop = interaction.Get();
  if (!prop) return;
  if (!prop->isUse) {
    // Without the registry there is nothing to record or count; the prop still goes off.
    if (TargetManager* targets = TargetManager::Instance()) {
      // NOTE: a pane is not recorded. The registry's prop is what the last-shot and victory
      // cameras turn to, as the cause of the kill; a window kills nobody, and shot through on
      // the way it would take the victory shot from the target to the glass.
      if (!dynamic_cast<WindowController*>(prop)) targets->interactionTarget = &body;
      if (auto* drum = dynamic_cast<BoomDrumcan*>(prop); drum && drum->isMonster) {
        targets->Death();
        targets->CheckVictory();
      }
    }
    Haptic();
  }
  prop->OnInteraction();
}

void BulletController::FlightOver() {
  if (PlayerController* player = PlayerController::Instance()) player->MissLastShot(GetGameObject());
  Bullet::FlightOver();
}

void BulletController::ShowBlood() {
  ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
  if (!pools) return;
  if (sa::GameObject* blood = pools->GetParticleObject("Blood", GetTransform().Position())) {
    blood->GetTransform().SetLocalEulerAngles(GetTransform().LocalEulerAngles());
  }
}
