/*
 * Brings the player in from the entry, by car or on foot.
 */
#include "stages/start/WalkIn.h"

#include "aiming/PlayerController.h"
#include "stages/StageSteps.h"

namespace WalkIn {

void StandAtEntry() { PlayerController::Instance()->GetTransform().SetPosition(Entry); }

void Begin(float speed, const sa::Vec3& firstPoint) {
  if (StageSteps::CarStage()) {
    StageSteps::DriveX(DriveEnd, speed);
    return;
  }
  // Captures `firstPoint` by value, since the callback may run after Begin has returned.
  StageSteps::TurnTo(90, [firstPoint] {
    StageSteps::Run(firstPoint, RunSeconds, [] { StageSteps::TurnToDefaultEase(0); });
  });
}

}  // namespace WalkIn
