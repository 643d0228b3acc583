#include "stages/Reinforcement.h"

#include "audio/AudioManager.h"
#include "camera/VirtualCameraManager.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "targets/Enemy.h"
#include "targets/People.h"

namespace {

void DisableAnimator(const sa::GameObject& body) {
  if (sa::Animator* animator = body.GetComponent<sa::Animator>()) animator->SetEnabled(false);
}

Stage* CurrentStage() {
  StageManager* stages = StageManager::Existing();
  return stages ? stages->CurrentStage() : nullptr;
}

}  // namespace

void Reinforcement::Awake() {
  rb = GetGameObject().GetComponent<sa::Rigidbody>();
  parent = GetGameObject().Parent();
  Interaction::Awake();
}

void Reinforcement::OnEnable() {
  if (sa::Rigidbody* body = rb.Get()) body->SetKinematic(true);
  if (sa::GameObject* hanger = parent.Get()) GetGameObject().SetParent(hanger);
  outEnemy = nullptr;
  outPeople = nullptr;
  crushedPeople = nullptr;
  Interaction::OnEnable();
  // The reset poses it in its parent's space, so it runs once the load is back under it.
  Interaction::OnDisable();
}

void Reinforcement::OnInteraction() {
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlayEffectSoundStart("Drop", 1.0f, GetTransform());
  if (sa::GameObject* shown = effect.Get()) shown->SetActive(true);
  sa::Rigidbody* body = rb.Get();
  if (body) body->SetKinematic(false);
  // Out of whatever held it, so a moving crane or car does not carry it down with it.
  if (Stage* stage = CurrentStage()) GetGameObject().SetParent(&stage->GetGameObject());
  if (body) {
    body->SetConstraints(sa::RigidbodyConstraints::None);
    body->WakeUp();
  }
}

void Reinforcement::OnTriggerEnter(sa::Collider& other) {
  sa::GameObject& object = other.GetGameObject();
  outEnemy = object.GetComponent<Enemy>();
  outPeople = object.GetComponent<People>();
  if (Enemy* enemy = outEnemy.Get(); enemy && !isUse) {
    // The load meets one figure with each of its colliders; a body already dead is not killed
    // again, or a second contact in the same step would take a second life.
    if (enemy->isDie) return;
    enemy->Death();
    DisableAnimator(object);
    if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) {
      cameras->CameraShake(VirtualCameraType::Default, CrushShakeAmplitude, CrushShakeTime, false, 0);
    }
  } else if (object.CompareTag("Ground")) {
    Land();
  } else if (People* bystander = outPeople.Get(); bystander && !isUse) {
    if (crushedPeople.Get() == bystander) return;
    crushedPeople = bystander;
    bystander->Death();
    DisableAnimator(object);
  } else if (object.CompareTag("Car")) {
    Stage* stage = CurrentStage();
    if (sa::GameObject* road = stage ? stage->road.Get() : nullptr) GetGameObject().SetParent(road);
  }
}

void Reinforcement::OnCollisionEnter(const sa::Collision& collision) {
  if (collision.GetGameObject().CompareTag("Ground")) Land();
}

void Reinforcement::Land() {
  isUse = true;
  if (sa::Rigidbody* body = rb.Get()) body->SetConstraints(sa::RigidbodyConstraints::FreezeAll);
}
