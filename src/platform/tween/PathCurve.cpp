#include "platform/tween/PathCurve.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/base/Assert.h"

namespace sa {

namespace {

// The curve runs from p1 to p2; p0 and p3 only shape the tangents at those two points.
struct Controls {
  Vec3 p0, p1, p2, p3;
};

// Open ends get a mirrored neighbour, so the curve leaves the first point and reaches the last one
// heading along the end segments instead of flattening out.
Controls ControlsOf(const std::vector<Vec3>& nodes, std::size_t segment) {
  const Vec3& p1 = nodes[segment];
  const Vec3& p2 = nodes[segment + 1];
  const Vec3 p0 = segment > 0 ? nodes[segment - 1] : 2.0f * p1 - p2;
  const Vec3 p3 = segment + 2 < nodes.size() ? nodes[segment + 2] : 2.0f * p2 - p1;
  return {p0, p1, p2, p3};
}

}  // namespace

void PathCurve::Build(const Vec3& start, std::span<const Vec3> points, PathType pathType, int resolution) {
  SA_ASSERT(resolution >= 1, "path resolution must be at least 1");
  type = pathType;
  samplesPerSegment = type == PathType::Linear ? 1 : std::max(1, resolution);
  // One growth to the path's size at most; a curve rebuilt for a path no longer keeps its room.
  const std::size_t nodeCount = points.size() + 1;
  nodes.reserve(nodeCount);
  cubics.reserve(4 * (nodeCount - 1));
  lengths.reserve((nodeCount - 1) * static_cast<std::size_t>(samplesPerSegment) + 1);
  nodes.clear();
  nodes.push_back(start);
  nodes.insert(nodes.end(), points.begin(), points.end());
  lengths.clear();
  lengths.push_back(0.0f);
  const std::size_t segments = SegmentCount();
  cubics.clear();
  for (std::size_t segment = 0; segment < segments; ++segment) {
    if (type == PathType::Linear) {
      cubics.insert(cubics.end(), {nodes[segment], nodes[segment + 1] - nodes[segment], Vec3(0), Vec3(0)});
      continue;
    }
    const auto [p0, p1, p2, p3] = ControlsOf(nodes, segment);
    cubics.insert(cubics.end(), {p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
                                 0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3)});
  }
  const float step = 1.0f / static_cast<float>(samplesPerSegment);
  float total = 0;
  for (std::size_t segment = 0; segment < segments; ++segment) {
    for (int sample = 0; sample < samplesPerSegment; ++sample) {
      total += ArcLength(segment, static_cast<float>(sample) * step, static_cast<float>(sample + 1) * step);
      lengths.push_back(total);
    }
  }
}

void PathCurve::Clear() {
  nodes.clear();
  cubics.clear();
  lengths.clear();
}

Vec3 PathCurve::SegmentPoint(std::size_t segment, float t) const {
  SA_ASSERT(segment < SegmentCount(), "path segment out of range");
  const Vec3* c = &cubics[segment * 4];
  return ((c[3] * t + c[2]) * t + c[1]) * t + c[0];
}

Vec3 PathCurve::SegmentTangent(std::size_t segment, float t) const {
  SA_ASSERT(segment < SegmentCount(), "path segment out of range");
  const Vec3* c = &cubics[segment * 4];
  return (c[3] * (3 * t) + c[2] * 2.0f) * t + c[1];
}

float PathCurve::ArcLength(std::size_t segment, float from, float to) const {
  if (type == PathType::Linear) return glm::length(nodes[segment + 1] - nodes[segment]) * (to - from);
  // Three-point Gauss-Legendre: exact for the speed of a gently bending cubic within one sample.
  constexpr float node = 0.7745966692f;  // sqrt(3/5)
  const float half = (to - from) / 2;
  const float middle = (to + from) / 2;
  const float sum = 5.0f / 9.0f * glm::length(SegmentTangent(segment, middle - half * node)) +
                    8.0f / 9.0f * glm::length(SegmentTangent(segment, middle)) +
                    5.0f / 9.0f * glm::length(SegmentTangent(segment, middle + half * node));
  // The weights add up to 2, so scaling by half the interval gives speed times parameter range.
  return sum * half;
}

Vec3 PathCurve::PointAt(float fraction) const {
  if (nodes.size() < 2) return nodes.empty() ? Vec3(0) : nodes.front();
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction >= 1.0f) return nodes.back();
  const float distance = fraction * Length();
  // The sample whose span holds `distance`: the last one whose cumulative length is not beyond it.
  const auto after = std::upper_bound(lengths.begin(), lengths.end(), distance);
  const std::size_t lastSample = lengths.size() - 2;
  // The first length is 0, so the search lands past it and the subtraction cannot wrap. The cap
  // matters when the search runs off the end, as on a path of zero length. Repeated lengths are
  // skipped: for 0, 2, 2, 5 a distance of 2 picks sample 2.
  const std::size_t sample = std::min(static_cast<std::size_t>(after - lengths.begin()) - 1, lastSample);
  const float span = lengths[sample + 1] - lengths[sample];
  const float alpha = span > 0 ? (distance - lengths[sample]) / span : 0.0f;
  const std::size_t perSegment = static_cast<std::size_t>(samplesPerSegment);
  // Undoes the flat numbering of Build: with 10 samples per segment, sample 17 is segment 1
  // starting at t = 0.7.
  const std::size_t segment = sample / perSegment;
  const float step = 1.0f / static_cast<float>(samplesPerSegment);
  const float low = static_cast<float>(sample % perSegment) * step;
  float t = low + alpha * step;
  if (type == PathType::CatmullRom && span > 0) {
    // One Newton step on the arc length within the sample takes the linear guess to well below a
    // thousandth of the sample's length.
    const float wanted = distance - lengths[sample];
    const float speed = glm::length(SegmentTangent(segment, t));
    // Moves t by the length error over the speed, clamped so it cannot leave the sample. Near-zero
    // speed would blow the step up, so the linear guess stands.
    if (speed > 1e-6f) t = std::clamp(t - (ArcLength(segment, low, t) - wanted) / speed, low, low + step);
  }
  return SegmentPoint(segment, t);
}

}  // namespace sa
