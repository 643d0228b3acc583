#pragma once
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class DrivePeople;

/// The steps of the stages played from the player's vehicle: seating the agent in it and the road
/// strip that scrolls under it. The road is a designer reference of the script; an unset one is a
/// content fault the script logs, and the stage is played standing still.
namespace RoadSteps {

/// The car pose: the agent becomes a child of the player's car keeping its world pose, takes the
/// local Euler angles `angles` (degrees, now relative to the car), the car moves to world
/// `carPosition` and the agent is seated in it.
void CarPose(const sa::Vec3& angles, const sa::Vec3& carPosition);
/// The bus body, before a car pose.
void Bus();
/// The agent becomes a child of the player's car, keeping its world pose.
void BoardCar();
/// The player's car at world `position`.
void PlaceCar(const sa::Vec3& position);

/// The road's local X runs from where it is to `RoadScroll::LoopEnd` at the road speed, linear,
/// restarting from its start for ever.
void Loop(sa::Component& script, const sa::Ref<sa::GameObject>& road);
/// The same to `RoadScroll::OnceEnd`, once; the road stays there.
void Once(sa::Component& script, const sa::Ref<sa::GameObject>& road);
/// Stops every tween of the road where it is.
void Stop(const sa::Ref<sa::GameObject>& road);
/// Stops the road's tweens and puts it back at local (0, 0, 0), as the stage was built.
void Reset(const sa::Ref<sa::GameObject>& road);

/// Sets off the civilian car that `script`'s designer field `car` names; an unset one is a
/// content fault the script logs.
void StartDriver(sa::Component& script, const sa::Ref<DrivePeople>& car);

}  // namespace RoadSteps
