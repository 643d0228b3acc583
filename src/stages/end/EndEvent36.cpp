#include "stages/end/EndEvent36.h"

#include "stages/ScriptMessages.h"
#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent36::OnEvent() {
  if (!forward) ScriptMessages::FieldError(*this, &forward, "not set; give it the stage's EndEventForward");
  const sa::Ref<EndEventForward> walkOut = forward;
  StageSteps::TurnBy(180, [walkOut] {
    if (EndEventForward* next = walkOut.Get()) {
      next->OnEvent();
      return;
    }
    // Bad content must not strand the player on a cleared stage.
    EndSteps::Complete();
  });
}
