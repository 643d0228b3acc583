#include "targets/BoomTargetController.h"

void BoomTargetController::DeathHandler() {
  if (Interaction* prop = boom.Get()) prop->OnInteraction();
}

void BoomTargetController::OnArrival() {
  // NOTE: only the pose changes; a walk that stopped would otherwise go on walking on the spot.
  if (sa::Animator* body = animator.Get()) body->SetTrigger("StopRun");
}
