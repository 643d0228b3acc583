#include "targets/People.h"

#include "aiming/PlayerAnimatorController.h"
#include "core/GameTypes.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/physics/Rigidbody.h"
#include "targets/MonsterCarManager.h"
#include "ui/MainUiController.h"

void People::OnEnable() {
  if (RagdollController* body = ragdoll.Get()) body->OffRagdoll();
  const sa::Transform& transform = GetTransform();
  startPosition = transform.LocalPosition();
  localEulerAngles = transform.LocalEulerAngles();
}

void People::OnDisable() { Reset(); }

void People::Reset() {
  if (sa::Animator* body = animator.Get()) body->SetEnabled(true);
  sa::Transform& transform = GetTransform();
  transform.SetLocalPosition(startPosition);
  transform.SetLocalEulerAngles(localEulerAngles);
  if (sa::Rigidbody* body = GetGameObject().GetComponent<sa::Rigidbody>()) {
    body->SetConstraints(sa::RigidbodyConstraints::FreezeAll);
    body->SetVelocity({0, 0, 0});
  }
}

void People::Ride() {
  Stage* stage = StageManager::Instance()->CurrentStage();
  MonsterCarManager* cars = stage ? stage->monsterCarManager.Get() : nullptr;
  if (CarController* car = cars ? cars->GetCarController() : nullptr) car->Setting(&GetTransform(), false);
}

void People::Death() {
  if (RagdollController* body = ragdoll.Get()) body->OnRagdoll();
  // Time keeps its current scale: the failure panel opens over the scene as it is.
  StageManager::Instance()->StageFailed(FailCause::Hit(GetGameObject()));
  if (PlayerAnimatorController* agent = PlayerAnimatorController::Instance()) agent->Frustration();
}
