#pragma once
// Internal to the tween engine: what each kind of tween reads at its start and writes each step.
#include "platform/tween/detail/TweenSlot.h"

namespace sa {
class GameObject;
class Transform;
}  // namespace sa

namespace sa::detail::values {

/// Reads the start values when a tween starts (after its delay) and turns a relative end into an
/// absolute one. `object` is the guard's game object (the transform's owner for transform kinds).
void Capture(TweenCore& core, TweenExtra& extra, GameObject* object);

/// The vector a transform channel holds now (Euler angles, degrees, for the rotations).
Vec3 ReadVector(const Transform& transform, Channel channel);

/// Distance one loop covers in the tween's own unit (world units, degrees, value units), which a
/// speed-based tween divides by its speed.
float Distance(const TweenCore& core, const TweenExtra& extra);

/// Writes the value at time fraction `u` of the loop, eased to `eased`, moved on by `loopsAdded`
/// whole changes (incremental loops); `backward` while a yoyo loop plays back.
void Apply(const TweenCore& core, TweenExtra& extra, GameObject* object, float u, float eased, int loopsAdded,
           bool backward);

}  // namespace sa::detail::values
