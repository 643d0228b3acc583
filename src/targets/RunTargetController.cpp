#include "targets/RunTargetController.h"

#include "aiming/PlayerController.h"

void RunTargetController::OnWalk() {
  if (sa::Animator* body = animator.Get()) body->SetTrigger("Fire");
}

void RunTargetController::StopRun() {
  sa::Transform& transform = GetTransform();
  if (const PlayerController* agent = PlayerController::Instance()) {
    const sa::Vec3 here = transform.Position();
    sa::Vec3 facing = agent->GetTransform().Position();
    facing.y = here.y;
    // Standing on the agent's spot there is no way to face; it keeps its heading.
    const sa::Vec3 away = facing - here;
    if (glm::dot(away, away) > 1e-8f) transform.LookAt(facing);
  }
  if (sa::Animator* body = animator.Get()) body->SetTrigger("StopRun");
}

void RunTargetController::DeathHandler() {
  if (CarController* ride = car.Get()) ride->GetOut();
}
