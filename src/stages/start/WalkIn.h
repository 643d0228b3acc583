#pragma once
#include "platform/base/Math.h"

/// The opening of the layouts played from the car or on foot: the car or the agent starts at
/// `Entry`; at the first touch the car drives in along X, or the agent turns to 90, runs to its
/// first vantage point and turns back to face +z.
namespace WalkIn {

/// Where the car, or the agent on foot, starts: world units.
inline constexpr sa::Vec3 Entry{-7.6f, 1.5f, 10};
/// Where the car's drive in ends: world X.
inline constexpr float DriveEnd = 0.8f;
/// Seconds of the walk-in run.
inline constexpr float RunSeconds = 1.5f;

/// On foot: the agent's world position `Entry`, its rotation left as it is.
void StandAtEntry();
/// The car drives to `DriveEnd` at `speed`, or the agent walks in to `firstPoint`.
void Begin(float speed, const sa::Vec3& firstPoint);

}  // namespace WalkIn
