/*
 * Sends two civilian cars off on the second counted death, ahead of the second group.
 */
#include "stages/kill/KillEvent27.h"

#include "stages/ScriptMessages.h"
#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent27::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 2) return;
  // Pointers to the members themselves, so that the report can point at the field that is empty;
  // one empty field does not hold back the other car.
  for (const sa::Ref<DrivePeople>* field : {&car, &car2}) {
    if (DrivePeople* driver = field->Get()) {
      driver->GoForward();
    } else {
      ScriptMessages::FieldError(*this, field, "the civilian car to drive off is not set");
    }
  }
  StageSteps::Wait(1.5f, Continue(*this, [](KillEvent27& self) { StageSteps::Arm(self, self.onTarget1); }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
