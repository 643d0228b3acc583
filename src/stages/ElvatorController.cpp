#include "stages/ElvatorController.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

void Slide(sa::GameObject* leaf, float x) {
  if (!leaf) return;
  sa::Engine::Current()
      .Tweens()
      .LocalMoveX(leaf->GetTransform(), x, ElvatorController::DoorTime)
      .SetEase(sa::Ease::Linear);
}

void Stop(sa::GameObject* part) {
  // A world built without an engine (content checks) has no tweens to stop.
  if (part && sa::Engine::Exists()) sa::Engine::Current().Tweens().KillTarget(part->GetTransform());
}

}  // namespace

void ElvatorController::Awake() {
  if (const sa::GameObject* car = elvator.Get()) carPosition = car->GetTransform().LocalPosition();
}

void ElvatorController::OpeenElvator() { SlideLeaves(-OpenOffset, OpenOffset); }

void ElvatorController::CloseElvator() { SlideLeaves(0, 0); }

void ElvatorController::SlideLeaves(float left, float right) {
  Slide(elvatorL.Get(), left);
  Slide(elvatorL1.Get(), left);
  Slide(elvatorR.Get(), right);
  Slide(elvatorR1.Get(), right);
}

void ElvatorController::UpElvator() {
  sa::GameObject* car = elvator.Get();
  if (!car) return;
  sa::Engine::Current()
      .Tweens()
      .LocalMoveY(car->GetTransform(), RiseHeight, RiseSpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear);
}

void ElvatorController::OnDisable() {
  for (sa::GameObject* leaf : {elvatorL.Get(), elvatorL1.Get(), elvatorR.Get(), elvatorR1.Get()}) {
    Stop(leaf);
    if (leaf) leaf->GetTransform().SetLocalPosition({0, 0, 0});
  }
  // NOTE: the car comes back down too. Stages are replayed, and a car left up would leave the
  // next attempt's agent running into an empty shaft.
  if (sa::GameObject* car = elvator.Get()) {
    Stop(car);
    car->GetTransform().SetLocalPosition(carPosition);
  }
}
