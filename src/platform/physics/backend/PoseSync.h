#pragma once
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <memory>
#include <vector>

namespace sa::physics {

struct BodyRecord;
struct ColliderRecord;

/// What reading the transforms found that needs the structure sync.
struct FollowResult {
  bool structureDirty = false;  ///< a re-parenting or rescaling needs rebuilding
  bool orderDirty = false;      ///< a body changed depth
};

/// Before a step: bodiless colliders and triggers move to their transforms' poses, kinematic
/// bodies aim their motion states at theirs, and dynamic bodies whose transforms were set (or
/// whose parents moved) are teleported. Layers are read again.
/// Bodies whose parent chain changed are appended to `rechained`.
FollowResult FollowTransforms(std::vector<std::unique_ptr<ColliderRecord>>& colliders,
                              const std::vector<BodyRecord*>& bodyOrder, btDiscreteDynamicsWorld& world,
                              std::vector<BodyRecord*>& rechained);
/// After a step: dynamic bodies that moved write their poses to their transforms, parents
/// before children, and the triggers riding on them follow.
void WriteBack(const std::vector<BodyRecord*>& bodyOrder);

}  // namespace sa::physics
