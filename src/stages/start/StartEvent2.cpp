#include "stages/start/StartEvent2.h"

#include "stages/start/StartSteps.h"

void StartEvent2::OnSettingStage() {
  // A template that never set the field reads as zero; the layout's own spot stands in for it.
  const bool unset = sa::math::ApproxEqual(startPosition, {0, 0, 0});
  StartSteps::FootPose(unset ? FallbackPosition : startPosition, {0, 0, 0}, {1, 1, 1});
}
