#include "stages/end/ElevatorExit.h"

#include "camera/VirtualCameraManager.h"
#include "core/EndEvent.h"
#include "stages/ScriptMessages.h"
#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void ElevatorExit::Start(EndEvent& script, const sa::Ref<ElvatorController>& elevator, const sa::Vec3& doors,
                         const sa::Vec3& inside) {
  if (!elevator)
    ScriptMessages::FieldError(script, &elevator, "not set; give it the stage's ElvatorController");
  const sa::Ref<ElvatorController> lift = elevator;
  StageSteps::Run(doors, RunSeconds, [lift, inside] {
    if (ElvatorController* car = lift.Get()) car->OpeenElvator();
    if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) cameras->PlayerCameraStop();
    StageSteps::Run(inside, RunSeconds, [lift] {
      if (ElvatorController* car = lift.Get()) car->UpElvator();
    });
  });
  // A timer beside the runs, so the cleared panel opens while the agent is still on its way in.
  EndSteps::CompleteAfter(CompleteSeconds);
}
