/*
 * Tests paths in two layers: PathCurve alone, for its points and length, then path tweens that
 * move a Transform frame by frame through TweenFixture. A frame is a fiftieth of a second here, so
 * a path of one second is half done after 25 steps. Checks at the end of a path step one frame
 * past its duration. Expected positions follow from the distance walked, since progress is
 * measured along the path's length and not per point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "TweenFixture.h"
#include "platform/tween/PathCurve.h"

namespace sa {
namespace {

using testing::Near;

const Vec3 curveStart{0, 0, 0};
const std::vector<Vec3> curvePoints{{4, 0, 2}, {6, 0, 8}, {1, 0, 11}, {-3, 2, 7}};

// Adds up 5000 short chords per segment as a reference length that does not depend on the curve's
// own sampling resolution.
float DensePolylineLength(const PathCurve& curve) {
  float length = 0;
  for (std::size_t segment = 0; segment < curve.SegmentCount(); ++segment) {
    Vec3 previous = curve.SegmentPoint(segment, 0);
    for (int i = 1; i <= 5000; ++i) {
      const Vec3 point = curve.SegmentPoint(segment, i / 5000.0f);
      length += glm::length(point - previous);
      previous = point;
    }
  }
  return length;
}

TEST(PathCurve, CatmullRomPassesThroughEveryPoint) {
  PathCurve curve;
  curve.Build(curveStart, curvePoints, PathType::CatmullRom, 10);
  // The start is not in the list of points, so there are as many segments as points, and segment i
  // ends at point i.
  ASSERT_EQ(curve.SegmentCount(), curvePoints.size());
  EXPECT_TRUE(Near(curve.SegmentPoint(0, 0), curveStart, 1e-5f));
  for (std::size_t i = 0; i < curvePoints.size(); ++i) {
    EXPECT_TRUE(Near(curve.SegmentPoint(i, 1), curvePoints[i], 1e-4f)) << i;
  }
  // The two ends are compared exactly, so a finished path can land on its last point without a
  // rounding error.
  EXPECT_EQ(curve.PointAt(1), curvePoints.back());
  EXPECT_EQ(curve.PointAt(0), curveStart);
}

TEST(PathCurve, SampledLengthMatchesADensePolyline) {
  for (int resolution : {5, 10, 30}) {
    PathCurve curve;
    curve.Build(curveStart, curvePoints, PathType::CatmullRom, resolution);
    const float dense = DensePolylineLength(curve);
    // The allowed error is 0.1% of the length from resolution 10 up, and 0.5% for the coarser 5.
    EXPECT_NEAR(curve.Length(), dense, dense * (resolution >= 10 ? 0.001f : 0.005f)) << resolution;
  }
}

TEST(PathCurve, LinearPathsMeasureTheirCornersExactly) {
  PathCurve curve;
  const Vec3 points[] = {{3, 0, 0}, {3, 4, 0}};
  curve.Build({0, 0, 0}, points, PathType::Linear, 10);
  EXPECT_FLOAT_EQ(curve.Length(), 7);
  // The legs are 3 and 4 long, 7 together. PointAt takes a share of that length: 3/7 is the
  // corner, and 5/7 is 2 units up the second leg.
  EXPECT_TRUE(Near(curve.PointAt(3.0f / 7.0f), {3, 0, 0}, 1e-5f));
  EXPECT_TRUE(Near(curve.PointAt(5.0f / 7.0f), {3, 2, 0}, 1e-5f));
}

class PathTween : public testing::TweenFixture {};

TEST_F(PathTween, CatmullRomPathIsWalkedAtConstantSpeed) {
  Transform& transform = Make().GetTransform();
  tweens
      .Path(transform, curvePoints, 2,
            {.type = PathType::CatmullRom, .mode = PathMode::World, .resolution = 10})
      .SetEase(Ease::Linear);
  std::vector<float> steps;
  Vec3 previous = transform.Position();
  // Two seconds are 100 frames, and the last is left out so that all measured steps are whole
  // ones. Points are unevenly spaced, so equal steps need progress by length, not by curve
  // parameter.
  for (int frame = 0; frame < 99; ++frame) {
    Step();
    steps.push_back(glm::length(transform.Position() - previous));
    previous = transform.Position();
  }
  float mean = 0;
  for (float s : steps) mean += s;
  mean /= static_cast<float>(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], mean, mean * 0.005f) << "frame " << i;
  Steps(2);
  EXPECT_EQ(transform.Position(), curvePoints.back());
}

TEST_F(PathTween, StartsFromTheCurrentPositionWhenItStarts) {
  Transform& transform = Make("Walker", {1, 0, 0}).GetTransform();
  const Vec3 points[] = {{5, 0, 0}};
  TweenHandle walk = tweens.Path(transform, points, 1).SetEase(Ease::Linear).SetDelay(0.1f);
  // Moved while the delay still runs, so the path must begin here and not where the object stood
  // when the tween was made.
  transform.SetPosition({3, 0, 0});
  EXPECT_FLOAT_EQ(walk.PathLength(), 2) << "measured from where the object is now";
  // Five frames of delay, then half of the one-second walk: 1 of the 2 units, from x = 3 to x = 4.
  Steps(5 + 25);
  EXPECT_TRUE(Near(transform.Position(), {4, 0, 0}, 1e-3f));
  EXPECT_FLOAT_EQ(walk.PathLength(), 2);
}

TEST_F(PathTween, LinearPathMovesAtConstantSpeedAroundCorners) {
  Transform& transform = Make().GetTransform();
  // Seventy frames for 7 units, so 10 frames for each unit.
  tweens.Path(transform, {{3, 0, 0}, {3, 0, 4}}, 7 * Frame * 10).SetEase(Ease::Linear);
  Steps(30);  // 3 of 7 units
  EXPECT_TRUE(Near(transform.Position(), {3, 0, 0}, 1e-3f));
  Steps(20);  // 5 of 7
  EXPECT_TRUE(Near(transform.Position(), {3, 0, 2}, 1e-3f));
}

TEST_F(PathTween, SpeedBasedPathTakesLengthOverSpeed) {
  Transform& transform = Make().GetTransform();
  // With SetSpeedBased the third argument is a speed: 7 units at 3.5 per second take 2 seconds.
  TweenHandle walk = tweens.Path(transform, {{3, 0, 0}, {3, 4, 0}}, 3.5f).SetSpeedBased();
  Step();
  EXPECT_FLOAT_EQ(walk.Duration(), 2);
}

TEST_F(PathTween, LookAheadFacesAlongThePath) {
  Transform& transform = Make().GetTransform();
  tweens.Path(transform, {{3, 0, 0}, {3, 0, 4}}, 1).SetEase(Ease::Linear).SetLookAt(0.01f);
  // A fifth of the 7 units is 1.4, short of the corner at 3; after 40 frames it is 5.6, well past
  // it.
  Steps(10);  // on the first leg, heading +x
  EXPECT_TRUE(Near(transform.Forward(), {1, 0, 0}, 1e-4f));
  Steps(30);  // on the second leg, heading +z
  EXPECT_TRUE(Near(transform.Forward(), {0, 0, 1}, 1e-4f));
  // No path is left ahead to look at here, so the heading must not collapse or reset.
  Steps(11);  // at the very end it keeps the heading of the last stretch
  EXPECT_TRUE(Near(transform.Forward(), {0, 0, 1}, 1e-4f));
}

TEST_F(PathTween, LookAheadFacesTheWayOfTravelOnTheWayBack) {
  Transform& transform = Make().GetTransform();
  tweens.Path(transform, {{0, 0, 5}}, 1)
      .SetEase(Ease::Linear)
      .SetLookAt(PathLookAheadMinimum)
      .SetLoops(2, LoopType::Yoyo);
  Steps(25);
  EXPECT_TRUE(Near(transform.Forward(), {0, 0, 1}, 1e-3f));
  // Frame 75 is halfway through the second loop, which runs back towards the start, so the heading
  // must turn round too.
  Steps(50);
  EXPECT_TRUE(Near(transform.Forward(), {0, 0, -1}, 1e-3f));
}

TEST_F(PathTween, LocalPathPointsAreInTheParentsSpace) {
  GameObject& parent = Make("Parent", {10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  Transform& child = world.CreateObject("Child", &parent).GetTransform();
  tweens.Path(child, {{0, 0, 2}}, 0.2f, {.type = PathType::Linear, .mode = PathMode::Local}).SetLookAt(0.1f);
  Steps(11);
  EXPECT_TRUE(Near(child.LocalPosition(), {0, 0, 2}, 1e-5f));
  // The parent stands at x = 10 and its turn maps the 2 local units along z to world x, which
  // gives 12.
  EXPECT_TRUE(Near(child.Position(), {12, 0, 0}, 1e-4f)) << "local +z of a parent yawed 90 is world +x";
  EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}, 1e-4f));
}

TEST_F(PathTween, YoyoLoopsWalkOutAndBackForEver) {
  Transform& transform = Make("Guard", {1, 0, 1}).GetTransform();
  const Vec3 out{5, 0, 1};
  tweens.Path(transform, {out, {1, 0, 1}}, 1, {.type = PathType::Linear, .mode = PathMode::Local})
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  Steps(25);
  EXPECT_TRUE(Near(transform.Position(), out, 1e-3f));
  // Frame 75 is the middle of the second loop. The path ends where it began, so restarting causes
  // no jump.
  Steps(50);
  EXPECT_TRUE(Near(transform.Position(), out, 1e-3f)) << "each loop restarts from the start";
}

TEST_F(PathTween, RelativePathPointsAreOffsetsFromTheStart) {
  Transform& transform = Make("Offset", {2, 0, 0}).GetTransform();
  tweens.Path(transform, {{0, 0, 3}, {1, 0, 3}}, 0.2f).SetRelative();
  Steps(11);
  // Each point is an offset from the start, not from the point before: {2, 0, 0} plus {1, 0, 3} is
  // {3, 0, 3}, while chained offsets would end at z = 6.
  EXPECT_EQ(transform.Position(), Vec3(3, 0, 3));
}

TEST_F(PathTween, IncrementalLoopsCarryOnFromTheLastEnd) {
  Transform& transform = Make().GetTransform();
  tweens.Path(transform, {{1, 0, 0}, {1, 0, 1}}, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Incremental);
  Steps(21);
  // The first loop ends at {1, 0, 1}, and the second repeats the same shape from there, ending at
  // twice the offset.
  EXPECT_TRUE(Near(transform.Position(), {2, 0, 2}, 1e-5f));
}

}  // namespace
}  // namespace sa
