#pragma once
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"

namespace sa::bot {

class GroundGrid;

/// How a planned path keeps clear of walls and bystanders; distances in world units.
struct PathDef {
  float clearance = 0.18f;         ///< kept from hard geometry along the way (a bullet's radius and a margin)
  float comfortClearance = 0.45f;  ///< preferred where there is room: closer costs more
  float endClearance = 0.11f;      ///< enough near the gun and the target, which may stand against cover
  float endRadius = 0.6f;          ///< how far from the gun and the target `endClearance` applies
  float propCost = 4;              ///< extra cost per unit of path over a prop that would go off
  float filletRadius = 0.6f;       ///< corners are rounded with arcs up to this radius
  float spacing = 0.05f;           ///< the result's points are at most this far apart
};

/// Plans the flight on the ground plane: an A* search over a `GroundGrid` from the gun to the
/// target that keeps clear of walls and bystanders and prefers room, pulled taut between
/// points that see each other, with rounded corners so a Catmull-Rom flight through a dense
/// sampling of it stays on it.
class PathPlanner {
 public:
  /// Points from `from` to `to` (both included, at the grid's height), at most `def.spacing`
  /// apart. Fails when either end is outside the grid or no way keeps the clearance.
  static Result<std::vector<Vec3>> Plan(const GroundGrid& grid, const Vec3& from, const Vec3& to,
                                        const PathDef& def = {});
  /// The same through every point of `waypoints` in turn (at least two; the first is the gun,
  /// the last the target): each leg is searched and pulled taut on its own, then all corners,
  /// those at the waypoints included, are rounded.
  static Result<std::vector<Vec3>> Plan(const GroundGrid& grid, std::span<const Vec3> waypoints,
                                        const PathDef& def = {});
};

}  // namespace sa::bot
