#pragma once
#include "platform/base/Math.h"

/// Anything on a stage that moves by a plan it can be asked about: a running target, a moving
/// bystander, a car. Whoever leads a moving body with a shot (the autoplayer) asks this and never
/// re-derives the walk or the drive; a new kind of mover only has to answer it. Implemented by
/// components, found on a body's object with `MoverForecast::MoverOf`.
class Mover {
 public:
  virtual ~Mover() = default;
  /// The world position of the mover's object `seconds` of game time from now, if nothing
  /// changes its course; where it is now when it does not move. Assumes its parent holds still.
  virtual sa::Vec3 PositionAfter(float seconds) const = 0;
  /// True while its plan moves it.
  virtual bool IsMoving() const = 0;
};
