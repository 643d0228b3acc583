/*
 * Poses the agent from the designer's fields and, if asked, scrolls the road. A bad lens angle or
 * an empty `road` is reported and only that step is skipped.
 */
#include "stages/start/StartEvent60.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "stages/ScriptMessages.h"
#include "stages/start/RoadSteps.h"
#include "stages/start/StartSteps.h"

void StartEvent60::OnSettingStage() {
  StartSteps::LocalPose(startPosition, startRotate);
  // A template that leaves the lens unset (0) would hand the camera a field of view it cannot take.
  if (virtualCameraField > 0 && virtualCameraField < 180) {
    StartSteps::Fov(virtualCameraField);
  } else {
    ScriptMessages::FieldError(*this, &virtualCameraField, "the field of view must be in (0, 180) degrees");
  }
}

void StartEvent60::OnEvent() {
  if (!isMoveRoad) return;
  sa::GameObject* strip = road.Get();
  if (!strip) {
    ScriptMessages::FieldError(*this, &road, "the road to scroll is not set");
    return;
  }
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  // Ends a scroll left from an earlier start, so two tweens do not move the strip at once.
  tweens.KillTarget(strip->GetTransform());
  // Being speed-based, the tween reads RoadSpeed as units per second: a strip starting at x 50
  // covers 150 units in 10 s, then jumps back to 50.
  tweens.MoveX(strip->GetTransform(), RoadEnd, RoadSpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .SetLoops(-1, sa::LoopType::Restart);
}

void StartEvent60::OnDisable() { RoadSteps::Reset(road); }
