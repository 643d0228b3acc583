/*
 * Turns paths on the ground into planned finger strokes and checks that the game would accept
 * them. Corners are densified into a path at the gun's height, the planner converts it through the
 * screen mapping, and the test replays the resulting moves under the recorder's ink and spacing
 * rules. It then checks the world samples against the original path. A second suite feeds the
 * planner impossible strokes and looks for the reason in the error message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "PlanningWorld.h"
#include "aiming/DrawCurveShotController.h"
#include "bot/StrokePlanner.h"
#include "ui/MainUiController.h"

namespace sa::test {
namespace {

/// A planned flight from the gun, as corners joined by straight legs (world x, z).
struct StrokeCase {
  std::string name;
  std::vector<Vec2> corners;  ///< after the gun
  bool inkBound = false;      ///< too long for the ink at the preferred step
  friend void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }
};

// Splits each leg into equal steps of at least 0.05 units, unless the whole leg is shorter. The
// hop from the gun to (0.3, -3.4) is 0.316 long, which gives 6 steps of about 0.053.
std::vector<Vec3> Densified(const std::vector<Vec2>& corners) {
  std::vector<Vec3> path{PlanningWorld::Gun};
  for (const Vec2 corner : corners) {
    // A copy, not a reference: the push_back calls below may reallocate the vector.
    const Vec3 from = path.back();
    const Vec3 to{corner.x, PlanningWorld::Gun.y, corner.y};
    const int steps = std::max(1, static_cast<int>(glm::distance(from, to) / 0.05f));
    // Starts at 1 because the leg's first point is already in the path; the last step lands on the
    // corner.
    for (int i = 1; i <= steps; ++i)
      path.push_back(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
  }
  return path;
}

// Projects the point onto each segment and clamps to its ends. A path of fewer than two points has
// no segments and yields 1e9.
float DistanceToPolyline(const Vec3& point, const std::vector<Vec3>& path) {
  float nearest = 1e9f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Vec3 a = path[i - 1], b = path[i];
    // Repeated points make a segment of zero length, which would divide by zero; its start then
    // stands for the whole segment.
    const float t = glm::dot(b - a, b - a) > 0
                        ? std::clamp(glm::dot(point - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f)
                        : 0;
    nearest = std::min(nearest, glm::distance(point, a + (b - a) * t));
  }
  return nearest;
}

// The bottom of the screen and a disc around the preferred touch-down point are interface.
bool OverInterface(Vec2 point) { return point.y < 400 || glm::distance(point, Vec2{540, 900}) < 100; }

class StrokePlannerTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokePlannerTest, StrokeIsDrawableFiresAndFollowsThePath) {
  const std::vector<Vec3> path = Densified(GetParam().corners);
  const bot::StrokeDef def;
  Result<bot::StrokePlan> built =
      bot::StrokePlanner::Build(PlanningWorld::Mapping(), path, OverInterface, def);
  ASSERT_TRUE(built) << built.GetError().message;
  const bot::StrokePlan& plan = built.Value();
  ASSERT_FALSE(plan.moves.empty());
  // Moves and samples run in step, one world point for each move; the touch-down is kept apart
  // from both.
  ASSERT_EQ(plan.samples.size(), plan.moves.size());

  EXPECT_FALSE(OverInterface(plan.touchDown)) << plan.touchDown.x << ", " << plan.touchDown.y;
  // The recorder's rule: a sample needs 3 pixels from the last, ink pays for the rest, and a
  // sample is only taken while ink is left.
  float ink = DrawCurveShotController::FullInk;
  Vec2 last = plan.touchDown;
  for (std::size_t i = 0; i < plan.moves.size(); ++i) {
    const Vec2 move = plan.moves[i];
    // Checked before the move is paid for, so the last move may take the ink to zero or below.
    ASSERT_GT(ink, 0) << "no ink left for move " << i;
    ASSERT_GE(glm::distance(last, move), 3.0f) << "move " << i;
    ASSERT_TRUE(move.x >= 0 && move.y >= 0 && move.x <= 1080 && move.y <= 2340)
        << "move " << i << " is off the screen";
    // The first 3 pixels of each move are free, so finer steps save ink: 120 pixels in steps of 12
    // pay for 10 * 9 = 90, in steps of 6 for 20 * 3 = 60.
    ink -= (glm::distance(last, move) - 3) * 0.00012f;
    last = move;
  }
  EXPECT_FLOAT_EQ(plan.inkLeft, ink);
  EXPECT_FALSE(MainUiController::IsInDotRange(plan.moves.back() - plan.touchDown))
      << "a lift in the HUD's range cancels the shot";
  // One pixel of tolerance on the required distance between touch-down and lift.
  EXPECT_GE(plan.LiftDistance(), def.liftDistance - 1);
  // The step may shrink only when ink demands it; the other cases must keep the preferred step.
  EXPECT_EQ(plan.stepPixels < def.stepPixels, GetParam().inkBound);

  // Every sample lies on the path, or on its run-on past the end when the path was too short to lift far
  // away.
  const Vec3 end = path.back();
  // The direction of the last leg, which needs the final two points to differ, as they do in these
  // cases.
  const Vec3 heading = glm::normalize(end - path[path.size() - 2]);
  for (std::size_t i = 0; i < plan.samples.size(); ++i) {
    const Vec3& sample = plan.samples[i];
    // The run-on is taken as a straight segment 5 units beyond the end.
    const float off =
        std::min(DistanceToPolyline(sample, path), DistanceToPolyline(sample, {end, end + heading * 5.0f}));
    ASSERT_LT(off, 0.01f) << "sample " << i;
  }
  // Holds only for paths whose ends are far enough apart on the screen; a shorter one has to run
  // on, so its last sample is not at the path's end.
  if (glm::distance(PlanningWorld::Mapping().ToPointer(end),
                    PlanningWorld::Mapping().ToPointer(path.front())) >= def.liftDistance) {
    EXPECT_LT(glm::distance(plan.samples.back(), end), 1e-3f) << "the stroke ends where the path ends";
  }
}

// The zigzag is about 30 units long against 9.7 for the straight line, which is why it alone is
// marked as bound by ink.
INSTANTIATE_TEST_SUITE_P(
    Paths, StrokePlannerTest,
    ::testing::Values(
        StrokeCase{"ShortHopRunsOnToLiftFarAway", {{0.3f, -3.4f}}},
        StrokeCase{"StraightUpTheScreen", {{0.2f, 6}}},
        StrokeCase{"AroundACorner", {{2, -1}, {2, 2}, {0, 3}}},
        StrokeCase{"LongZigZagStepsFinerToSaveInk",
                   {{-2.5f, -2.5f}, {2.8f, -1.3f}, {-2.5f, -0.1f}, {2.8f, 1.1f}, {-2.5f, 2.3f}, {2.8f, 3.5f}},
                   true}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return info.param.name; });

struct RefusedStroke {
  std::string name;
  std::vector<Vec2> corners;
  std::function<bool(Vec2)> overInterface;
  // A fragment of the expected message, so the rest of the wording can change freely.
  std::string because;
  friend void PrintTo(const RefusedStroke& c, std::ostream* os) { *os << c.name; }
};

class RefusedStrokeTest : public ::testing::TestWithParam<RefusedStroke> {};

TEST_P(RefusedStrokeTest, StrokeIsRefusedWithTheReason) {
  Result<bot::StrokePlan> built = bot::StrokePlanner::Build(
      PlanningWorld::Mapping(), Densified(GetParam().corners), GetParam().overInterface);
  // Stops the test if a stroke was built, since there would be no error to read below.
  ASSERT_FALSE(built);
  EXPECT_NE(built.GetError().message.find(GetParam().because), std::string::npos) << built.GetError().message;
}

// The first path runs 8.3 units sideways from the gun, against 5.3 for the widest leg accepted
// above. The second is a shorter version of the accepted straight line, so only its touch-down can
// be at fault.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedStrokeTest,
    ::testing::Values(
        RefusedStroke{"WiderThanTheScreen", {{8.5f, -3.7f}}, OverInterface, "does not fit the screen"},
        RefusedStroke{
            "EveryTouchDownOnTheInterface", {{0.2f, 2}}, [](Vec2) { return true; }, "on the interface"}),
    [](const ::testing::TestParamInfo<RefusedStroke>& info) { return info.param.name; });

}  // namespace
}  // namespace sa::test
