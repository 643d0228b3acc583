/*
 * Turns each frame's real delta into scaled game time and pays that time out in fixed steps.
 * BeginFrame fills the accumulator; the caller then repeats BeginFixedStep, the step's work and
 * EndFixedStep until BeginFixedStep returns false.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/base/Assert.h"

namespace sa {

void Time::SetTimeScale(float scale) {
  SA_ASSERT(scale >= 0, "time scale must not be negative");
  timeScale = std::max(0.0f, scale);
}

void Time::SetFixedDeltaTime(float seconds) {
  SA_ASSERT(seconds > 0, "fixed step must be positive");
  if (seconds > 0) fixedDeltaTime = seconds;
}

void Time::BeginFrame(double realDelta) {
  realDelta = std::clamp(realDelta, 0.0, MaxFrameDelta);
  ++frameCount;
  unscaledDeltaTime = static_cast<float>(realDelta);
  const double scaled = realDelta * timeScale;
  deltaTime = static_cast<float>(scaled);
  realTime += realDelta;
  gameTime += scaled;
  fixedAccumulator += scaled;
  fixedStepsThisFrame = 0;
}

bool Time::BeginFixedStep() {
  // A small epsilon so 0.02 + 0.02 + … in floats still yields the owed step.
  if (fixedAccumulator + 1e-9 < fixedDeltaTime) return false;
  if (fixedStepsThisFrame >= MaxFixedStepsPerFrame) {
    // Drops all the time still owed, so fixedTime stays behind gameTime: from an empty
    // accumulator, a 0.25 s frame at scale 1 runs 8 steps of 0.02 and loses 0.09 s.
    fixedAccumulator = 0;
    return false;
  }
  fixedAccumulator -= fixedDeltaTime;
  fixedTime += fixedDeltaTime;
  ++fixedStepCount;
  ++fixedStepsThisFrame;
  inFixedStep = true;
  return true;
}

}  // namespace sa
