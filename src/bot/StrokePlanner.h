#pragma once
#include <functional>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"

class StrokeMapping;

namespace sa::bot {

/// How a planned flight is drawn; distances in logical pixels.
struct StrokeDef {
  float stepPixels = 24;              ///< preferred pointer travel per frame
  float minStepPixels = 3.25f;        ///< the least travel per frame (the recorder needs 3)
  float liftDistance = 110;           ///< the finger lifts at least this far from the touch-down point
  float screenMargin = 24;            ///< every pointer position stays this far inside the screen
  float inkReserve = 0.01f;           ///< ink that must be left before the last sample
  Vec2 preferredTouchDown{540, 900};  ///< where to touch down when the stroke fits there
};

/// A stroke ready for a finger: touch down, one pointer position per frame, lift at the last.
struct StrokePlan {
  Vec2 touchDown{0, 0};       ///< logical pixels; not over the interface
  std::vector<Vec2> moves;    ///< one position per frame after the touch-down; the finger lifts at the last
  std::vector<Vec3> samples;  ///< the flight point the recorder records for each move, in order
  float inkLeft = 0;          ///< the recorder's ink after the last sample
  float stepPixels = 0;       ///< pointer travel per frame the stroke was drawn with
  /// Pixels between the touch-down and the lift point.
  float LiftDistance() const;
};

/// Turns a planned flight into a finger's stroke through the exact inverse of the recorder's
/// screen-to-world rule: every sample is accepted (at least 3 pixels from the last), the ink
/// lasts to the end, the stroke stays on the screen, it touches down away from the interface
/// and lifts well away from the touch-down point, so the shot is fired and not cancelled.
class StrokePlanner {
 public:
  /// Tells whether a touch at a point (logical pixels) would land on the interface.
  using InterfaceTest = std::function<bool(Vec2)>;

  /// The stroke whose recorded flight follows `path` (world, from the gun). `mapping` is the
  /// recorder's rule as it stands (any touch-down point); the plan picks its own. When the path
  /// is too short in pixels to lift far enough away, the stroke runs on past its end along its
  /// last heading. Fails when the stroke cannot fit the screen, runs out of ink at every step
  /// size, or finds no touch-down point off the interface.
  static Result<StrokePlan> Build(const StrokeMapping& mapping, std::span<const Vec3> path,
                                  const InterfaceTest& overInterface, const StrokeDef& def = {});
  /// Replays the recorder's acceptance and ink rule on `moves` after a touch-down at
  /// `touchDown`: the ink left after the last sample, or an error naming the first position the
  /// recorder would skip and why.
  static Result<float> InkAfter(Vec2 touchDown, std::span<const Vec2> moves, float reserve = 0);
};

}  // namespace sa::bot
