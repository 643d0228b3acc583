/*
 * Moves a road strip with tweens that differ only in end point and loop count.
 */
#include "aiming/RoadScroll.h"

#include "core/Utility.h"
#include "platform/engine/Engine.h"

namespace {

sa::TweenHandle Scroll(sa::Transform& rode, float end, int loops) {
  // Speed-based, so the distance sets the duration: at speed 50, going from 0 to -150 takes 3
  // seconds.
  return sa::Engine::Current()
      .Tweens()
      .LocalMoveX(rode, end, Utility::roadSpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .SetLoops(loops, sa::LoopType::Restart);
}

}  // namespace

namespace RoadScroll {

sa::TweenHandle Loop(sa::Transform& rode) { return Scroll(rode, LoopEnd, -1); }

sa::TweenHandle Once(sa::Transform& rode) { return Scroll(rode, OnceEnd, 1); }

void Stop(sa::Transform& rode) { sa::Engine::Current().Tweens().KillTarget(rode); }

void Reset(sa::Transform& rode) {
  // Killed first, since a live tween would overwrite the zeroed position.
  sa::Engine::Current().Tweens().KillTarget(rode);
  rode.SetLocalPosition({0, 0, 0});
}

}  // namespace RoadScroll
