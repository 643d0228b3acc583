#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa {

/// Registers the physics components content may name: "Rigidbody", "BoxCollider",
/// "SphereCollider", "CapsuleCollider", "CharacterJoint" and "HingeJoint". Kept beside the
/// animator's registration because characters are their main users: every part of a rig has a
/// body, a collider and a joint.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace sa
