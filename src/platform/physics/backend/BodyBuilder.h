#pragma once
#include <LinearMath/btVector3.h>

#include "platform/physics/backend/Pose.h"

namespace sa {
struct PhysicsSettings;
}

namespace sa::physics {

struct BodyRecord;
struct ColliderRecord;

/// Rebuilds the Bullet shape of `record` (from `pose` of the collider's object) when its
/// dimensions or scale changed.
void RefreshShape(ColliderRecord& record, const WorldPose& pose);
/// Builds `body`'s shape from its parts (one plain shape, a compound, or nothing) and its
/// centre of mass and inertia, for its object at `bodyPose`. The body must be out of the world.
void BuildBodyShape(BodyRecord& body, const WorldPose& bodyPose);
/// Makes the Bullet body kinematic or dynamic as the `Rigidbody` says, with its mass. The body
/// must be out of the world.
void ApplyKind(BodyRecord& body);
/// Pushes drag, frozen axes, gravity and sleep thresholds into the Bullet body.
void ApplySettings(BodyRecord& body, const btVector3& gravity, const PhysicsSettings& settings);

}  // namespace sa::physics
