#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace sa {
class PhysicsWorld;
}

namespace sa::bot {

class ObstacleRules;

/// The region of the flight plane a grid covers.
struct GroundGridDef {
  Vec2 min{0, 0};         ///< world x and z of the lower corner
  Vec2 max{0, 0};         ///< world x and z of the upper corner, above `min`
  float height = 0;       ///< world y of the flight plane (the gun's height)
  float cellSize = 0.1f;  ///< world units, > 0
  /// Half the height of the slab of the flight plane the survey looks in, world units: the
  /// radius of the shot, so that geometry just below or above the plane counts when it reaches it.
  float slabHalfHeight = 0.1f;
};

/// A survey of the flight plane for planning: each square cell is marked hard when a wall or a
/// bystander (`ObstacleRules`) reaches into it within the shot's radius of the plane, soft when
/// only a prop does, and every cell knows a lower bound of its distance to hard geometry.
/// Cells are indexed (ix, iz) along world x and z; a copy is a snapshot of the physics world.
class GroundGrid {
 public:
  /// Surveys `def`'s region with overlap queries of `physics`, coarse blocks first, each collider
  /// judged by `rules` (the plain rules when none are given).
  static GroundGrid Survey(PhysicsWorld& physics, const GroundGridDef& def,
                           const ObstacleRules* rules = nullptr);

  /// Cells along world x.
  int Width() const { return width; }
  /// Cells along world z.
  int Depth() const { return depth; }
  /// Edge of a cell, world units.
  float CellSize() const { return cellSize; }
  /// World y of the flight plane.
  float Height() const { return height; }
  /// World x and z of the centre of cell (ix, iz).
  Vec2 CellCentre(int ix, int iz) const;
  /// The cell holding world point (x, z); false outside the grid.
  bool CellOf(Vec2 point, int& ix, int& iz) const;
  /// True for a cell inside the grid.
  bool Contains(int ix, int iz) const { return ix >= 0 && iz >= 0 && ix < width && iz < depth; }

  /// Lower bound of the distance from the centre of (ix, iz) to hard geometry, world units; 0 on
  /// a hard cell.
  float Clearance(int ix, int iz) const { return clearance[Index(ix, iz)]; }
  /// Lower bound of the distance from world point (x, z) to hard geometry; 0 outside the grid.
  float ClearanceAt(Vec2 point) const;
  /// True when a prop reaches into (ix, iz).
  bool IsSoft(int ix, int iz) const { return soft[Index(ix, iz)] != 0; }
  /// True when a prop reaches into the cell holding (x, z).
  bool IsSoftAt(Vec2 point) const;

 private:
  std::size_t Index(int ix, int iz) const {
    return static_cast<std::size_t>(iz) * static_cast<std::size_t>(width) + static_cast<std::size_t>(ix);
  }
  void ComputeClearance(const std::vector<std::uint8_t>& hard);

  Vec2 origin{0, 0};
  float cellSize = 0.1f;
  float height = 0;
  int width = 0;
  int depth = 0;
  std::vector<float> clearance;
  std::vector<std::uint8_t> soft;
};

}  // namespace sa::bot
