#include "stages/kill/KillEvent22.h"

#include "stages/ScriptMessages.h"
#include "stages/StageSteps.h"

using StageSteps::Continue;

namespace {

/// Sets civilian car `field` of `script` off; an unset one is a content fault.
void StartDriver(sa::Component& script, const sa::Ref<DrivePeople>& field) {
  if (DrivePeople* driver = field.Get()) {
    driver->Setting();
    return;
  }
  ScriptMessages::FieldError(script, &field, "the civilian car to set off is not set");
}

}  // namespace

void KillEvent22::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != 3) return;
  StageSteps::Wait(1, Continue(*this, [](KillEvent22& self) {
                     StartDriver(self, self.car1);
                     StageSteps::Arm(self, self.onTarget1);
                   }));
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}
