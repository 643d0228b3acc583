#pragma once
#include "platform/base/Math.h"

namespace sa {
class GameObject;
}

namespace sa::bot {

/// Where bodies will be a little later, as the planner needs it to lead a shot: it asks the
/// `Mover` on a body and on whatever carries it (the car a target rides, the agent's own
/// platform), and never re-derives a walk or a drive. A carrier's turn is not forecast: it moves
/// what it carries as far as it moves itself.
class MotionForecast {
 public:
  /// World position of `body` `seconds` of game time from now: its own mover's answer (or where
  /// it is), moved on by everything that carries it.
  static Vec3 PositionAfter(const GameObject& body, float seconds);
  /// How far the movers that carry `body` (its ancestors) move it in `seconds` of game time;
  /// zero when nothing carries it or its carriers stand still.
  static Vec3 CarriedOffset(const GameObject& body, float seconds);
  /// True when `body` or anything that carries it moves now.
  static bool IsMoving(const GameObject& body);
};

}  // namespace sa::bot
