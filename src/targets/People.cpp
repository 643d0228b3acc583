/*
 * Drives a bystander through being enabled, seated in a car, shot and disabled. Enabling records
 * the starting pose that `Reset` later restores, so the recorded values mean something only after
 * an enable.
 */
#include "targets/People.h"

#include "aiming/PlayerAnimatorController.h"
#include "core/GameTypes.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "targets/BodyPose.h"
#include "targets/MonsterCarManager.h"
#include "ui/MainUiController.h"

// The ragdoll goes off first, so the pose is recorded with the body parts no longer simulated.
void People::OnEnable() {
  if (RagdollController* body = ragdoll.Get()) body->OffRagdoll();
  BodyPose::Record(GetTransform(), startPosition, localEulerAngles);
}

void People::OnDisable() { Reset(); }

void People::Reset() { BodyPose::Restore(GetGameObject(), animator.Get(), startPosition, localEulerAngles); }

// Does nothing when the stage manager, the stage, its car manager or a car is absent.
void People::Ride() {
  const StageManager* stages = StageManager::Existing();
  Stage* stage = stages ? stages->CurrentStage() : nullptr;
  MonsterCarManager* cars = stage ? stage->monsterCarManager.Get() : nullptr;
  if (CarController* car = cars ? cars->GetCarController() : nullptr) car->Setting(&GetTransform(), false);
}

void People::Death() {
  if (RagdollController* body = ragdoll.Get()) body->OnRagdoll();
  // Time keeps its current scale: the failure panel opens over the scene as it is.
  StageManager::Instance()->StageFailed(FailCause::Hit(GetGameObject()));
  if (PlayerAnimatorController* agent = PlayerAnimatorController::Instance()) agent->Frustration();
}
