#include "bot/PathPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

#include "bot/GroundGrid.h"

namespace sa::bot {
namespace {

constexpr float Infinite = std::numeric_limits<float>::max();
// Extra cost per unit of path for each unit of room it gives up below the comfort clearance,
// relative to that clearance: closer to a wall is allowed, but only to save real distance.
constexpr float CrowdingCost = 2;
constexpr float SmallestFillet = 0.02f;

/// The rules that depend on where a point is: how much room it needs.
class Room {
 public:
  Room(const GroundGrid& grid, Vec2 from, Vec2 to, const PathDef& def)
      : grid(grid), from(from), to(to), def(def) {}

  bool NearEnds(Vec2 point) const {
    return glm::distance(point, from) < def.endRadius || glm::distance(point, to) < def.endRadius;
  }
  /// The least clearance a path may have at `point`.
  float Needed(Vec2 point) const { return NearEnds(point) ? def.endClearance : def.clearance; }
  bool Fits(Vec2 point) const { return grid.ClearanceAt(point) >= Needed(point); }

  /// True when every point of segment a–b fits, keeps `least` away from hard geometry outside
  /// the ends' zones, and crosses no prop unless `propsAllowed`.
  bool SegmentClear(Vec2 a, Vec2 b, float least, bool propsAllowed) const {
    const float length = glm::distance(a, b);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (grid.CellSize() / 3))));
    for (int i = 0; i <= steps; ++i) {
      const Vec2 point = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
      const float room = grid.ClearanceAt(point);
      if (room < Needed(point)) return false;
      if (!NearEnds(point) && room < least) return false;
      if (!propsAllowed && grid.IsSoftAt(point)) return false;
    }
    return true;
  }

  const GroundGrid& grid;
  Vec2 from, to;
  const PathDef& def;
};

Vec2 Flat(const Vec3& point) { return {point.x, point.z}; }

// A* over the cells, eight neighbours, from the cell of `from` to the cell of `to`, by `room`'s rules.
Result<std::vector<Vec2>> Search(const Room& room, Vec2 from, Vec2 to) {
  const GroundGrid& grid = room.grid;
  int sx = 0, sz = 0, gx = 0, gz = 0;
  if (!grid.CellOf(from, sx, sz)) return Error{"bot: the path leaves the surveyed ground"};
  if (!grid.CellOf(to, gx, gz)) return Error{"bot: the path leaves the surveyed ground"};
  const int width = grid.Width();
  const auto index = [width](int ix, int iz) { return static_cast<std::size_t>(iz * width + ix); };
  const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(grid.Depth());
  const std::size_t start = index(sx, sz);
  const std::size_t goal = index(gx, gz);
  const auto passable = [&](int ix, int iz) {
    const std::size_t at = index(ix, iz);
    return at == start || at == goal || room.Fits(grid.CellCentre(ix, iz));
  };
  const float comfort = std::max(room.def.comfortClearance, 1e-3f);

  std::vector<float> cost(cells, Infinite);
  std::vector<std::int32_t> cameFrom(cells, -1);
  std::vector<std::uint8_t> closed(cells, 0);
  using Entry = std::pair<float, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const Vec2 goalCentre = grid.CellCentre(gx, gz);
  cost[start] = 0;
  open.push({glm::distance(grid.CellCentre(sx, sz), goalCentre), start});
  while (!open.empty()) {
    const std::size_t at = open.top().second;
    open.pop();
    if (closed[at]) continue;
    closed[at] = 1;
    if (at == goal) break;
    const int ax = static_cast<int>(at % static_cast<std::size_t>(width));
    const int az = static_cast<int>(at / static_cast<std::size_t>(width));
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        const int nx = ax + dx, nz = az + dz;
        if (!grid.Contains(nx, nz) || !passable(nx, nz)) continue;
        // No squeezing diagonally between two blocked cells.
        if (dx != 0 && dz != 0 && (!passable(ax + dx, az) || !passable(ax, az + dz))) continue;
        const std::size_t next = index(nx, nz);
        if (closed[next]) continue;
        const float crowding = std::max(0.0f, comfort - grid.Clearance(nx, nz)) / comfort;
        const float penalty = 1 + CrowdingCost * crowding + (grid.IsSoft(nx, nz) ? room.def.propCost : 0);
        const float step = (dx != 0 && dz != 0 ? 1.41421356f : 1.0f) * grid.CellSize() * penalty;
        if (cost[at] + step >= cost[next]) continue;
        cost[next] = cost[at] + step;
        cameFrom[next] = static_cast<std::int32_t>(at);
        open.push({cost[next] + glm::distance(grid.CellCentre(nx, nz), goalCentre), next});
      }
    }
  }
  if (!closed[goal])
    return Error{"bot: no way from the gun to the target keeps clear of walls and bystanders"};

  std::vector<Vec2> reversed{to};
  for (std::int32_t at = cameFrom[goal]; at >= 0 && static_cast<std::size_t>(at) != start;
       at = cameFrom[static_cast<std::size_t>(at)]) {
    const auto cell = static_cast<std::size_t>(at);
    reversed.push_back(grid.CellCentre(static_cast<int>(cell % static_cast<std::size_t>(width)),
                                       static_cast<int>(cell / static_cast<std::size_t>(width))));
  }
  reversed.push_back(from);
  return std::vector<Vec2>(reversed.rbegin(), reversed.rend());
}

// Greedy string pulling: from each kept point, the farthest later point it sees without giving up
// room the search kept, or crossing props it avoided.
std::vector<Vec2> PullTaut(const Room& room, const std::vector<Vec2>& path) {
  std::vector<Vec2> taut{path.front()};
  std::size_t i = 0;
  while (i + 1 < path.size()) {
    std::size_t j = i + 1;
    float least = room.def.comfortClearance;
    bool props = room.grid.IsSoftAt(path[j]);
    if (!room.NearEnds(path[j])) least = std::min(least, room.grid.ClearanceAt(path[j]));
    while (j + 1 < path.size()) {
      const Vec2 next = path[j + 1];
      float nextLeast = least;
      if (!room.NearEnds(next)) nextLeast = std::min(least, room.grid.ClearanceAt(next));
      const bool nextProps = props || room.grid.IsSoftAt(next);
      if (!room.SegmentClear(path[i], next, nextLeast, nextProps)) break;
      least = nextLeast;
      props = nextProps;
      ++j;
    }
    taut.push_back(path[j]);
    i = j;
  }
  return taut;
}

// The arc that rounds corner `corner` between `before` and `after` with radius `radius`, or an
// empty list when the corner is straight; the arc's points run from the first tangent point to
// the second.
std::vector<Vec2> Fillet(Vec2 before, Vec2 corner, Vec2 after, float radius, float spacing) {
  const Vec2 in = corner - before;
  const Vec2 out = after - corner;
  const float inLength = glm::length(in);
  const float outLength = glm::length(out);
  if (inLength < 1e-5f || outLength < 1e-5f) return {};
  const Vec2 u1 = in / inLength;
  const Vec2 u2 = out / outLength;
  const float turn = std::acos(std::clamp(glm::dot(u1, u2), -1.0f, 1.0f));
  if (turn < 1e-3f || turn > math::Pi - 1e-3f) return {};
  const float halfTan = std::tan(turn / 2);
  // Each neighbour may give half its length to the arcs at its two ends.
  const float tangent = std::min(radius * halfTan, 0.5f * std::min(inLength, outLength));
  const float r = tangent / halfTan;
  const Vec2 start = corner - u1 * tangent;
  const float side = u1.x * u2.y - u1.y * u2.x > 0 ? 1.0f : -1.0f;
  const Vec2 normal = side > 0 ? Vec2(-u1.y, u1.x) : Vec2(u1.y, -u1.x);
  const Vec2 centre = start + normal * r;
  const Vec2 from = start - centre;
  const int steps = std::max(2, static_cast<int>(std::ceil(r * turn / spacing)));
  std::vector<Vec2> arc;
  for (int i = 0; i <= steps; ++i) {
    const float angle = side * turn * static_cast<float>(i) / static_cast<float>(steps);
    const float c = std::cos(angle), s = std::sin(angle);
    arc.push_back(centre + Vec2(from.x * c - from.y * s, from.x * s + from.y * c));
  }
  return arc;
}

// Rounds every corner with the largest arc up to the planned radius whose points still fit.
std::vector<Vec2> RoundCorners(const Room& room, const std::vector<Vec2>& taut) {
  std::vector<Vec2> rounded{taut.front()};
  for (std::size_t i = 1; i + 1 < taut.size(); ++i) {
    std::vector<Vec2> arc;
    for (float radius = room.def.filletRadius; radius >= SmallestFillet; radius *= 0.5f) {
      arc = Fillet(taut[i - 1], taut[i], taut[i + 1], radius, room.def.spacing);
      if (std::all_of(arc.begin(), arc.end(), [&](Vec2 point) { return room.Fits(point); })) break;
      arc.clear();
    }
    if (arc.empty()) {
      rounded.push_back(taut[i]);
    } else {
      rounded.insert(rounded.end(), arc.begin(), arc.end());
    }
  }
  rounded.push_back(taut.back());
  return rounded;
}

}  // namespace

Result<std::vector<Vec3>> PathPlanner::Plan(const GroundGrid& grid, const Vec3& from, const Vec3& to,
                                            const PathDef& def) {
  const std::array<Vec3, 2> ends{from, to};
  return Plan(grid, ends, def);
}

Result<std::vector<Vec3>> PathPlanner::Plan(const GroundGrid& grid, std::span<const Vec3> waypoints,
                                            const PathDef& def) {
  if (waypoints.size() < 2) return Error{"bot: a path needs at least two waypoints"};
  // Every leg keeps the gun's and the target's relaxed zones: those are where cover stands.
  const Room room(grid, Flat(waypoints.front()), Flat(waypoints.back()), def);
  for (std::size_t i = 1; i + 1 < waypoints.size(); ++i) {
    if (!room.Fits(Flat(waypoints[i]))) return Error{"bot: a waypoint of the path has no room around it"};
  }
  std::vector<Vec2> taut;
  for (std::size_t leg = 0; leg + 1 < waypoints.size(); ++leg) {
    Result<std::vector<Vec2>> found = Search(room, Flat(waypoints[leg]), Flat(waypoints[leg + 1]));
    SA_RETURN_IF_ERROR(found);
    const std::vector<Vec2> pulled = PullTaut(room, found.Value());
    taut.insert(taut.end(), pulled.begin() + (taut.empty() ? 0 : 1), pulled.end());
  }
  const std::vector<Vec2> rounded = RoundCorners(room, taut);

  const Vec3& from = waypoints.front();
  std::vector<Vec3> points{{from.x, grid.Height(), from.z}};
  for (std::size_t i = 1; i < rounded.size(); ++i) {
    const Vec2 a = rounded[i - 1];
    const Vec2 b = rounded[i];
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / def.spacing)));
    for (int s = 1; s <= steps; ++s) {
      const Vec2 point = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
      points.push_back({point.x, grid.Height(), point.y});
    }
  }
  return points;
}

}  // namespace sa::bot
