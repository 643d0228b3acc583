#pragma once
#include "platform/base/Math.h"

namespace sa {
class GameObject;
}

/// Where a body will be a little later, for whoever leads a moving body with a shot (the
/// autoplayer): a running target, a bomb carrier or a moving bystander answers from its walk;
/// anything else stays where it is.
namespace MoverForecast {

/// The world position of `body` `seconds` of game time from now, if nothing changes its course.
sa::Vec3 PositionAfter(const sa::GameObject& body, float seconds);
/// True when `body` is one of the movers and is walking now.
bool IsMoving(const sa::GameObject& body);

}  // namespace MoverForecast
