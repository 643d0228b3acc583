#pragma once
#include "platform/scene/Transform.h"
#include "platform/tween/TweenHandle.h"

/// The moving road under the player's car: road stages scroll their road strip along its local X
/// while the car stands still, so the car seems to drive. A road strip prefab repeats every
/// `LoopEnd` units, so the loop's jump back to its start is not seen.
namespace RoadScroll {

/// Local X a road loop runs to before it restarts from where it began.
inline constexpr float LoopEnd = -150;
/// Local X a single run of the road ends at, and stays.
inline constexpr float OnceEnd = -200;

/// Scrolls `rode` from where it is to local X `LoopEnd` at the road speed, linear, for ever,
/// each repetition restarting from the start value.
sa::TweenHandle Loop(sa::Transform& rode);
/// Scrolls `rode` once from where it is to local X `OnceEnd` at the road speed, linear.
sa::TweenHandle Once(sa::Transform& rode);
/// Stops every tween on `rode`, leaving the road where it is.
void Stop(sa::Transform& rode);
/// Kills every tween on `rode` and puts it back at local (0, 0, 0): the road of a stage that is
/// disabled (a retry, the next stage) starts from the beginning next time.
void Reset(sa::Transform& rode);

}  // namespace RoadScroll
