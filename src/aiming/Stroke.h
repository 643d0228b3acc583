#pragma once
#include <cstddef>
#include <vector>

#include "platform/base/Math.h"

/// One stroke of the player's finger as the path recorder took it: where it went down, the
/// pointer at every accepted sample, the flight path the shot flies and the side it bends to.
/// The recorder owns the stroke under way and hands it over when it ends; the agent's release
/// and its firing moment work from that value, not from the recorder.
struct Stroke {
  sa::Vec2 touchDown{0, 0};       ///< where the finger went down, logical pixels
  std::vector<sa::Vec2> samples;  ///< the pointer at each accepted sample, logical pixels, in order
  /// The flight path, world: each sample laid on the ground at the gun's height, followed by the
  /// aim-support points it added. It does not hold the start at the gun.
  std::vector<sa::Vec3> points;
  bool isRight = false;  ///< bends to the right of the gun as the player saw it: fired by the right hand

  /// Room for `count` samples and as many path points, so filling or copying a stroke of that
  /// size allocates nothing.
  void Reserve(std::size_t count) {
    samples.reserve(count);
    points.reserve(count);
  }
  /// No touch-down, no samples, no path, the left hand; the room made stays.
  void Clear() {
    touchDown = {0, 0};
    samples.clear();
    points.clear();
    isRight = false;
  }
};
