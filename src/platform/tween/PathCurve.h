#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/tween/TweenOptions.h"

namespace sa {

/// A curve from a start point through a list of points, walked at constant speed: an arc-length
/// table (`resolution` samples per Catmull-Rom segment, exact corners for linear paths) finds the
/// sample a distance falls in, and a Newton refinement inside the sample finds the point, so equal
/// distances are equal along the curve and not only between samples. Rebuilding reuses the
/// storage, so a pooled curve stops allocating once it has held its longest path.
class PathCurve {
 public:
  /// Rebuilds the curve from `start` through `points`; `resolution` (at least 1) is the number
  /// of samples per Catmull-Rom segment used to measure it.
  void Build(const Vec3& start, std::span<const Vec3> points, PathType type, int resolution);
  /// Empties the curve, keeping the storage.
  void Clear();

  /// Length along the curve in world units.
  float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
  /// The point `fraction` (clamped to [0, 1]) of the length along the curve.
  Vec3 PointAt(float fraction) const;
  /// The point at parameter `t` in [0, 1] of segment `segment` (not at constant speed).
  Vec3 SegmentPoint(std::size_t segment, float t) const;
  /// Derivative by the parameter at `t` of segment `segment`.
  Vec3 SegmentTangent(std::size_t segment, float t) const;
  /// Number of segments (points after the start).
  std::size_t SegmentCount() const { return nodes.empty() ? 0 : nodes.size() - 1; }
  /// The start point followed by the points the curve passes through.
  const std::vector<Vec3>& Nodes() const { return nodes; }
  /// Linear or Catmull-Rom.
  PathType Type() const { return type; }

 private:
  float ArcLength(std::size_t segment, float from, float to) const;

  std::vector<Vec3> nodes;
  // Per segment, the cubic's coefficients c0..c3 (point = c0 + c1 t + c2 t^2 + c3 t^3).
  std::vector<Vec3> cubics;
  // Cumulative length at every sample, the first 0; samples per segment is `samplesPerSegment`.
  std::vector<float> lengths;
  PathType type = PathType::Linear;
  int samplesPerSegment = 1;
};

}  // namespace sa
