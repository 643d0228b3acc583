#pragma once
#include "platform/base/Math.h"

namespace sa {
class GameObject;
}
class Mover;

/// Where a body will be a little later, for whoever leads a moving body with a shot (the
/// autoplayer): whatever `Mover` the body's object holds answers (a running target, a bomb
/// carrier, a moving bystander from its walk); anything else stays where it is.
namespace MoverForecast {

/// The first live `Mover` component on `body`'s own object, or nullptr.
const Mover* MoverOf(const sa::GameObject& body);
/// The world position of `body` `seconds` of game time from now, if nothing changes its course.
sa::Vec3 PositionAfter(const sa::GameObject& body, float seconds);
/// True when `body` is one of the movers and is walking now.
bool IsMoving(const sa::GameObject& body);

}  // namespace MoverForecast
