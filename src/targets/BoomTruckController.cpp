/*
 * Extends the car's straight entry with a slow creep, and turns trigger contacts into explosions.
 * The creep is chained through the arrival handler of MovePoint, so it starts only once the drive
 * in has ended.
 */
#include "targets/BoomTruckController.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "stages/Interaction.h"
#include "targets/DrivePeople.h"

void BoomTruckController::Direct() {
  const sa::Transform& self = GetTransform();
  // Measured before the drive in begins: starting at x = -10 with its right axis along +x, the
  // truck creeps towards x = 90 wherever it stopped.
  const sa::Vec3 ahead = self.Position() + self.Right() * CreepDistance;
  MovePoint(targetPoint, 0, [truck = sa::Ref<BoomTruckController>(this), ahead] {
    BoomTruckController* self = truck.Get();
    if (!self) return;
    // The creep replaces the idle shake: the truck rolls on until it meets a car.
    self->moving.Kill();
    self->getout = sa::Engine::Current()
                       .Tweens()
                       .Move(self->GetTransform(), ahead, CreepSpeed)
                       .SetSpeedBased()
                       .SetEase(sa::Ease::Linear);
  });
}

void BoomTruckController::OnTriggerEnter(sa::Collider& other) {
  sa::GameObject& met = other.GetGameObject();
  if (met.CompareTag("Car")) {
    if (Interaction* load = interaction.Get()) load->OnInteraction();
  }
  if (DrivePeople* civilian = met.GetComponent<DrivePeople>()) {
    peoples = civilian;
    civilian->BoomCar();
  }
}
