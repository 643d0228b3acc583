/*
 * Behaviour shared by the props: outlining one built from several child meshes, resetting it to
 * its designed pose, and seating it in an enemy car. `Awake` captures the pose that `OnDisable`
 * writes back, so it has to run before the first reset. The pose is local, so a prop moved to
 * another parent must be back under its own before the reset runs.
 */
#include "stages/Interaction.h"

#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/animation/Animator.h"
#include "platform/render/components/MeshRenderer.h"
#include "targets/CarController.h"
#include "targets/MonsterCarManager.h"

namespace {

// The freeze holds until a go-off lifts it with `RigidbodyConstraints::None`, as `BlowApart` does
// for a drum's pieces.
void StillAndFrozen(sa::Rigidbody& body) {
  body.SetVelocity({0, 0, 0});
  body.SetConstraints(sa::RigidbodyConstraints::FreezeAll);
}

}  // namespace

void Interaction::SetOutLineValues(bool on) {
  if (!outLineMaterial) return;
  if (render) {
    OutLineChanger::SetOutLineValues(on);
    return;
  }
  const sa::GameObject& self = GetGameObject();
  const sa::GameObject* shown = effect.Get();
  // The last child is left out: a prop keeps its effect there, and an outlined burst of
  // particles would be drawn as a cloud of rings.
  for (std::size_t i = 0; i + 1 < self.ChildCount(); ++i) {
    sa::GameObject& child = self.Child(i);
    auto* mesh = child.GetComponent<sa::render::MeshRenderer>();
    if (!mesh) continue;
    if (on) {
      // Captured only once, since a second switch-on would find the `true` written below and take
      // it for the designed look.
      if (!defaultMaterial) defaultMaterial = mesh->outline;
      mesh->outline = true;
    } else if (&child != shown && defaultMaterial) {
      // Nothing was ever outlined when there is no captured look, so there is nothing to undo.
      mesh->outline = *defaultMaterial;
    }
  }
}

void Interaction::Awake() {
  const sa::Transform& transform = GetTransform();
  startPosition = transform.LocalPosition();
  localEulerAngles = transform.LocalEulerAngles();
}

void Interaction::OnEnable() { isUse = false; }

void Interaction::OnDisable() {
  isUse = false;
  if (sa::GameObject* shown = effect.Get()) shown->SetActive(false);
  sa::GameObject& self = GetGameObject();
  outRb = self.GetComponent<sa::Rigidbody>();
  if (sa::Rigidbody* body = outRb.Get()) StillAndFrozen(*body);
  sa::Transform& transform = GetTransform();
  transform.SetLocalPosition(startPosition);
  transform.SetLocalEulerAngles(localEulerAngles);
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    sa::GameObject& child = self.Child(i);
    if (sa::Rigidbody* body = child.GetComponent<sa::Rigidbody>()) StillAndFrozen(*body);
    // No pose is captured for children: pieces thrown by a blast are gathered at the parent's
    // origin, whatever offset they had.
    child.GetTransform().SetLocalPosition({0, 0, 0});
    child.GetTransform().SetLocalEulerAngles({0, 0, 0});
  }
  if (sa::Animator* animator = self.GetComponent<sa::Animator>()) animator->SetEnabled(true);
}

void Interaction::Ride() {
  const StageManager* stages = StageManager::Existing();
  Stage* stage = stages ? stages->CurrentStage() : nullptr;
  MonsterCarManager* cars = stage ? stage->monsterCarManager.Get() : nullptr;
  // A missing manager, stage or car list gives null here, which also drops a car taken earlier.
  car = cars ? cars->GetCarController() : nullptr;
  if (CarController* ride = car.Get()) ride->Setting(&GetTransform(), false);
}
