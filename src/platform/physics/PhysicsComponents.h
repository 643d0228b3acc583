#pragma once
#include "platform/content/ComponentRegistry.h"

namespace sa {

/// Registers the physics components content may name: "Rigidbody", "BoxCollider",
/// "SphereCollider", "CapsuleCollider", "CharacterJoint" and "HingeJoint".
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace sa
