/*
 * Sequences a turn and a run beside a separate completion timer.
 */
#include "stages/end/EndEvent1.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "stages/StageSteps.h"
#include "stages/end/EndSteps.h"

void EndEvent1::OnEvent() {
  sequence =
      sa::Engine::Current().Tweens().CreateSequence().Append(StageSteps::TurnTo(90)).AppendCallback([] {
        StageSteps::Run({3.32f, 1.6f, -4.424f}, 1.5f);
      });
  // The turn takes 0.3 s of this, so the 1.5 s run is still under way when it fires.
  EndSteps::CompleteAfter(1);
}
