/*
 * Ties each physics component class to the string content uses for it, in the caller's registry.
 * Content files depend on these strings, so changing one breaks the files that name it, while a
 * class can be renamed freely.
 */
#include "platform/animation/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sa {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<CharacterJoint>("CharacterJoint");
  registry.Register<HingeJoint>("HingeJoint");
}

}  // namespace sa
