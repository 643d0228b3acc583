/*
 * Reaches the other object through the collider pointer, which must be set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace sa {

GameObject& Collision::GetGameObject() const { return collider->GetGameObject(); }

}  // namespace sa
