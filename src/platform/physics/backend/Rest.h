#pragma once
#include <vector>

namespace sa {
struct PhysicsSettings;
}

namespace sa::physics {

struct BodyRecord;

/// After a step: marks the awake dynamic bodies that have stayed in place for the rest window
/// as ready to sleep. Bullet then lets a group of touching or jointed bodies sleep once all of
/// them are ready, as it does for bodies slow enough by its own test; anything that touches them
/// while they sleep, a force or a move by their transform wakes them again.
void MarkResting(const std::vector<BodyRecord*>& bodyOrder, float seconds, const PhysicsSettings& settings);

}  // namespace sa::physics
