#include "bot/GroundGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "bot/ObstacleRules.h"
#include "platform/base/Assert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sa::bot {
namespace {

// Cells per side of the coarse blocks the survey asks about first: most of a stage is open
// floor, and one query clears a whole block of it.
constexpr int BlockCells = 8;
constexpr float Unreached = std::numeric_limits<float>::max() / 4;
constexpr float HalfDiagonal = 0.70710678f;

// Worst kind of obstacle among `colliders`.
ObstacleKind WorstOf(const std::vector<Collider*>& colliders, const ObstacleRules& rules) {
  ObstacleKind worst = ObstacleKind::None;
  for (const Collider* collider : colliders) {
    const ObstacleKind kind = rules.Classify(*collider);
    if (kind == ObstacleKind::Hard) return kind;
    if (kind == ObstacleKind::Soft) worst = kind;
  }
  return worst;
}

// One line of the exact squared Euclidean distance transform (the lower envelope of the
// parabolas rooted at reached cells): `f` holds squared distances so far, `Unreached` where
// none; `d` receives the squared distances along the line.
void DistanceTransform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                         std::vector<float>& z) {
  const std::size_t n = f.size();
  v.assign(n, 0);
  z.assign(n + 1, 0);
  d.assign(n, Unreached);
  std::size_t k = 0;
  bool any = false;
  for (std::size_t q = 0; q < n; ++q) {
    if (f[q] >= Unreached) continue;
    const float fq = f[q] + static_cast<float>(q * q);
    if (!any) {
      any = true;
      v[0] = static_cast<int>(q);
      z[0] = -Unreached;
      z[1] = Unreached;
      continue;
    }
    float s = 0;
    for (;;) {
      const auto p = static_cast<std::size_t>(v[k]);
      s = (fq - (f[p] + static_cast<float>(p * p))) / static_cast<float>(2 * (q - p));
      // z[0] is minus infinity, so this never pops the first parabola.
      if (s > z[k]) break;
      --k;
    }
    ++k;
    v[k] = static_cast<int>(q);
    z[k] = s;
    z[k + 1] = Unreached;
  }
  if (!any) return;
  std::size_t j = 0;
  for (std::size_t q = 0; q < n; ++q) {
    while (z[j + 1] < static_cast<float>(q)) ++j;
    const auto p = static_cast<std::size_t>(v[j]);
    const float gap = static_cast<float>(q) - static_cast<float>(p);
    d[q] = gap * gap + f[p];
  }
}

}  // namespace

GroundGrid GroundGrid::Survey(PhysicsWorld& physics, const GroundGridDef& def, const ObstacleRules* given) {
  const ObstacleRules plain;
  const ObstacleRules& rules = given ? *given : plain;
  SA_ASSERT(def.cellSize > 0, "bot: a ground grid needs cells of positive size");
  SA_ASSERT(def.max.x > def.min.x && def.max.y > def.min.y, "bot: a ground grid needs a non-empty region");
  SA_ASSERT(def.slabHalfHeight > 0, "bot: a ground grid needs a slab of positive height");
  GroundGrid grid;
  grid.origin = def.min;
  grid.cellSize = def.cellSize;
  grid.height = def.height;
  grid.width = std::max(1, static_cast<int>(std::ceil((def.max.x - def.min.x) / def.cellSize)));
  grid.depth = std::max(1, static_cast<int>(std::ceil((def.max.y - def.min.y) / def.cellSize)));
  const std::size_t cells = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.depth);
  std::vector<std::uint8_t> hard(cells, 0);
  grid.soft.assign(cells, 0);

  std::vector<Collider*> found;
  const Quat upright(1, 0, 0, 0);
  for (int bz = 0; bz < grid.depth; bz += BlockCells) {
    for (int bx = 0; bx < grid.width; bx += BlockCells) {
      const int ex = std::min(bx + BlockCells, grid.width);
      const int ez = std::min(bz + BlockCells, grid.depth);
      const Vec2 low = grid.origin + Vec2(static_cast<float>(bx), static_cast<float>(bz)) * grid.cellSize;
      const Vec2 high = grid.origin + Vec2(static_cast<float>(ex), static_cast<float>(ez)) * grid.cellSize;
      const Vec2 middle = (low + high) * 0.5f;
      const Vec2 half = (high - low) * 0.5f;
      physics.OverlapBox({middle.x, grid.height, middle.y}, {half.x, def.slabHalfHeight, half.y}, upright,
                         found);
      if (WorstOf(found, rules) == ObstacleKind::None) continue;
      for (int iz = bz; iz < ez; ++iz) {
        for (int ix = bx; ix < ex; ++ix) {
          const Vec2 centre = grid.CellCentre(ix, iz);
          const float h = grid.cellSize * 0.5f;
          physics.OverlapBox({centre.x, grid.height, centre.y}, {h, def.slabHalfHeight, h}, upright, found);
          const ObstacleKind kind = WorstOf(found, rules);
          if (kind == ObstacleKind::Hard) hard[grid.Index(ix, iz)] = 1;
          if (kind == ObstacleKind::Soft) grid.soft[grid.Index(ix, iz)] = 1;
        }
      }
    }
  }
  grid.ComputeClearance(hard);
  return grid;
}

void GroundGrid::ComputeClearance(const std::vector<std::uint8_t>& hard) {
  const std::size_t cells = hard.size();
  std::vector<float> squared(cells, Unreached);
  for (std::size_t i = 0; i < cells; ++i) {
    if (hard[i]) squared[i] = 0;
  }
  std::vector<float> line, out;
  std::vector<int> v;
  std::vector<float> z;
  // Columns, then rows: the two passes of the separable transform.
  for (int ix = 0; ix < width; ++ix) {
    line.resize(static_cast<std::size_t>(depth));
    for (int iz = 0; iz < depth; ++iz) line[static_cast<std::size_t>(iz)] = squared[Index(ix, iz)];
    DistanceTransform1D(line, out, v, z);
    for (int iz = 0; iz < depth; ++iz) squared[Index(ix, iz)] = out[static_cast<std::size_t>(iz)];
  }
  for (int iz = 0; iz < depth; ++iz) {
    line.resize(static_cast<std::size_t>(width));
    for (int ix = 0; ix < width; ++ix) line[static_cast<std::size_t>(ix)] = squared[Index(ix, iz)];
    DistanceTransform1D(line, out, v, z);
    for (int ix = 0; ix < width; ++ix) squared[Index(ix, iz)] = out[static_cast<std::size_t>(ix)];
  }
  clearance.assign(cells, 0);
  for (std::size_t i = 0; i < cells; ++i) {
    if (hard[i]) continue;
    // The nearest hard cell's centre is this far; its geometry may reach half a diagonal closer.
    const float centres = squared[i] >= Unreached ? Unreached : std::sqrt(squared[i]);
    clearance[i] = std::max(0.0f, (centres - HalfDiagonal) * cellSize);
  }
}

Vec2 GroundGrid::CellCentre(int ix, int iz) const {
  return origin + (Vec2(static_cast<float>(ix), static_cast<float>(iz)) + 0.5f) * cellSize;
}

bool GroundGrid::CellOf(Vec2 point, int& ix, int& iz) const {
  const Vec2 local = (point - origin) / cellSize;
  if (local.x < 0 || local.y < 0) return false;
  ix = static_cast<int>(local.x);
  iz = static_cast<int>(local.y);
  return Contains(ix, iz);
}

float GroundGrid::ClearanceAt(Vec2 point) const {
  int ix = 0, iz = 0;
  if (!CellOf(point, ix, iz)) return 0;
  // The distance to geometry shrinks at most by how far the point is from the cell's centre.
  return std::max(0.0f, Clearance(ix, iz) - glm::distance(point, CellCentre(ix, iz)));
}

bool GroundGrid::IsSoftAt(Vec2 point) const {
  int ix = 0, iz = 0;
  return CellOf(point, ix, iz) && IsSoft(ix, iz);
}

}  // namespace sa::bot
