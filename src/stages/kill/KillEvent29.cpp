/*
 * Starts three independent chains on the third counted death: the drive, the camera change and the
 * arming. None waits for another, so the second group is armed at 1.5 s even if the car is still
 * on its way.
 */
#include "stages/kill/KillEvent29.h"

#include "camera/VirtualCameraManager.h"
#include "stages/ScriptMessages.h"
#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent29::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 3) return;
  StageSteps::Drive({38.3f, 1.5f, 10.4f}, 10.5f, Continue(*this, [](KillEvent29& self) {
                      if (StartEvent29* start = self.event29.Get()) {
                        start->RodeStop();
                      } else {
                        ScriptMessages::FieldError(self, &self.event29,
                                                   "the start script whose road stops is not set");
                      }
                    }));
  // This step uses no member of the script, so a plain lambda does.
  StageSteps::Wait(0.3f, [] {
    StageSteps::TurnBy(75);
    StageSteps::Fov(VirtualCameraType::Default, 90, 0.5f, [] {
      // Set from the end of the Default camera's change, so the two angles do not change at the
      // same time.
      VirtualCameraManager::Instance()->SetFieldOfView(VirtualCameraType::LastFire, 110);
    });
  });
  StageSteps::Wait(1.5f, Continue(*this, [](KillEvent29& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
