#pragma once
#include <vector>

#include "platform/physics/backend/ContactTracker.h"

namespace sa::physics {

/// Calls `OnTriggerEnter` or `OnCollisionEnter` for each event, in order: every component on
/// side a's collider object and on its body's object, then the same for side b. Before each
/// call it checks again that both colliders and the recipient are still active, enabled and
/// not being destroyed, so handlers may change the world as they like.
void DeliverContacts(const std::vector<ContactEvent>& events);

}  // namespace sa::physics
