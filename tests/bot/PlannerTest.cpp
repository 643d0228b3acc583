#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PlanningWorld.h"
#include "aiming/DrawCurveShotController.h"
#include "bot/GroundGrid.h"
#include "bot/ShotPlanner.h"
#include "platform/physics/BoxCollider.h"

namespace sa::test {
namespace {

class GroundGridTest : public PlanningWorld, public ::testing::Test {};

TEST_F(GroundGridTest, ClearanceIsALowerBoundOfTheDistanceToWallsAndBystandersAndStaysClose) {
  AddWall({{0, 0}, {3, 0.3f}});
  AddBystander({2, 2});
  // A crate with no tag and no game component is not an obstacle.
  AddBox("Crate", {{-2.5f, -2.5f}, {1, 1}});
  const float cell = 0.1f;
  const bot::GroundGrid grid = bot::GroundGrid::Survey(
      engine.Physics(), {.min = {-4, -4}, .max = {4, 4}, .height = Gun.y, .cellSize = cell});
  ASSERT_EQ(grid.Width(), 80);
  ASSERT_EQ(grid.Depth(), 80);
  int hard = 0;
  for (int iz = 0; iz < grid.Depth(); ++iz) {
    for (int ix = 0; ix < grid.Width(); ++ix) {
      const Vec2 centre = grid.CellCentre(ix, iz);
      // The crate is the third box; only the wall and the bystander count.
      const float wallOrBystander = [&] {
        float nearest = 1e9f;
        for (std::size_t i = 0; i < 2; ++i) {
          const Footprint& box = boxes[i].second;
          const Vec2 outside = glm::max(glm::abs(centre - box.centre) - box.size * 0.5f, Vec2(0));
          nearest = std::min(nearest, glm::length(outside));
        }
        return nearest;
      }();
      const float clearance = grid.Clearance(ix, iz);
      ASSERT_LE(clearance, wallOrBystander + 1e-4f) << "cell " << ix << ", " << iz;
      ASSERT_GE(clearance, wallOrBystander - 2 * cell) << "cell " << ix << ", " << iz;
      if (clearance == 0) ++hard;
    }
  }
  // The wall covers about 30 × 3 cells and the bystander 6 × 6.
  EXPECT_GT(hard, 90 + 36);
  EXPECT_LT(hard, 2 * (90 + 36));
}

TEST_F(GroundGridTest, ALowTopIsInTheWayOnlyOfAShotThatReachesDownToIt) {
  // A counter whose top lies 0.15 below the flight plane.
  AddBox("Counter", {{0, 0}, {3, 0.8f}, Gun.y - 0.15f}, "Wall");
  struct Case {
    float radius;
    bool hard;
  };
  for (const Case& shot : {Case{0.1f, false}, Case{0.14f, false}, Case{0.16f, true}, Case{0.22f, true}}) {
    const bot::GroundGrid grid = bot::GroundGrid::Survey(
        engine.Physics(),
        {.min = {-2, -1}, .max = {2, 1}, .height = Gun.y, .cellSize = 0.1f, .slabHalfHeight = shot.radius});
    int ix = 0, iz = 0;
    ASSERT_TRUE(grid.CellOf({0.05f, 0.05f}, ix, iz));
    EXPECT_EQ(grid.Clearance(ix, iz) == 0, shot.hard) << "a shot of radius " << shot.radius;
  }
}

/// One layout of obstacles between the gun (0.2, -3.7) and a target.
struct Layout {
  std::string name;
  std::vector<Footprint> walls;
  std::vector<Vec2> bystanders;
  Vec2 target;
  bool blocksTheLine = true;  ///< the straight line from the gun to the target crosses an obstacle
  friend void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }
};

class ShotPlannerTest : public PlanningWorld, public ::testing::TestWithParam<Layout> {
 protected:
  ShotPlannerTest() {
    for (const Footprint& wall : GetParam().walls) AddWall(wall);
    for (const Vec2 at : GetParam().bystanders) AddBystander(at);
    target = &AddTarget(GetParam().target);
  }
  GameObject* target = nullptr;
};

TEST_P(ShotPlannerTest, TheFlightKeepsClearOfWallsAndBystandersAndEndsAtTheTarget) {
  const Vec2 goal = GetParam().target;
  // The layouts are meant to block the straight shot (or what flies on after it).
  bool blocked = false;
  for (float t = 0; t <= 1; t += 0.01f) {
    const Vec3 point = glm::mix(Gun, Vec3{goal.x, Gun.y, goal.y}, t);
    blocked = blocked || DistanceToObstacles(point) < 0.1f;
  }
  ASSERT_EQ(blocked, GetParam().blocksTheLine);

  Result<bot::ShotPlan> plan = bot::ShotPlanner::Plan(engine.Physics(), Mapping(), *target, {});
  ASSERT_TRUE(plan) << plan.GetError().message;
  const bot::ShotPlan& shot = plan.Value();

  EXPECT_GE(FlightClearance(shot.flight), 0.1f) << "the bullet's radius is 0.1";
  const Vec3 last = shot.stroke.samples.back();
  EXPECT_LT(glm::distance(Vec2(last.x, last.z), goal), 0.02f) << "the stroke ends on the target";
  const Vec3 aimPoint = target->GetTransform().Position() + DrawCurveShotController::TargetAimOffset;
  EXPECT_NE(std::find_if(shot.flight.begin(), shot.flight.end(),
                         [&](const Vec3& point) { return glm::distance(point, aimPoint) < 1e-4f; }),
            shot.flight.end())
      << "the stroke crosses the target, so the recorder bends the flight through its aim point";

  // Once the path is over the bullet flies on along its last heading: never into a bystander.
  const Vec3 end = shot.flight.back();
  const Vec3 heading = glm::normalize(end - shot.flight[shot.flight.size() - 2]);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i].first->GetComponent<People>()) continue;
    const Footprint box = boxes[i].second;
    for (float flown = 0; flown < 30; flown += 0.05f) {
      const Vec3 point = end + heading * flown;
      const Vec2 outside = glm::max(glm::abs(Vec2(point.x, point.z) - box.centre) - box.size * 0.5f, Vec2(0));
      ASSERT_GT(glm::length(outside), 0.1f)
          << "the straight flight after the path meets " << boxes[i].first->Name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShotPlannerTest,
    ::testing::Values(
        Layout{"WallAcross", {{{0, 0}, {3, 0.3f}}}, {}, {0, 3}},
        Layout{"WallOpenOnTheLeftOnly", {{{0.75f, 0}, {4.5f, 0.3f}}}, {}, {0, 3}},
        Layout{"BystanderInTheWay", {}, {{0, 0}}, {0, 3}},
        Layout{"ZigZagBetweenTwoWalls", {{{1, -1.5f}, {4, 0.3f}}, {{-1, 1}, {4, 0.3f}}}, {}, {0, 3}},
        Layout{"BystandersInFrontAndBehind", {}, {{0.1f, 1.5f}, {0.1f, 5.5f}}, {0.1f, 3}},
        // The straight shot would kill the target and fly on into the bystander.
        Layout{"BystanderRightBehindTheTarget", {}, {{0.2f, 5}}, {0.2f, 3}, false}),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

/// A target whose body stops `below` under the gun's height (seated in a car, or down in a pit).
struct Reach {
  std::string name;
  float below;
  bool planned;
  friend void PrintTo(const Reach& reach, std::ostream* os) { *os << reach.name; }
};

class TargetReachTest : public PlanningWorld, public ::testing::TestWithParam<Reach> {};

TEST_P(TargetReachTest, ATargetIsPlannedForOnlyWhenTheShotMeetsItsBody) {
  GameObject& target = engine.GetWorld().CreateObject("Target");
  target.GetTransform().SetPosition({0.2f, 0, 3});
  const float top = Gun.y - GetParam().below;
  target.AddComponent<BoxCollider>(
      BoxColliderDef{.center = {0, top / 2, 0}, .size = {0.6f, top, 0.6f}, .isTrigger = true});
  target.AddComponent<Enemy>();
  Result<bot::ShotPlan> plan = bot::ShotPlanner::Plan(engine.Physics(), Mapping(), target, {});
  EXPECT_EQ(static_cast<bool>(plan), GetParam().planned) << (plan ? "planned" : plan.GetError().message);
}

// Aim support finds a body only within 0.025 of the gun's height; the bullet, 0.1 in radius,
// meets one up to 0.1 below it.
INSTANTIATE_TEST_SUITE_P(Heights, TargetReachTest,
                         ::testing::Values(Reach{"StandingUpright", -0.5f, true},
                                           Reach{"SeatedJustBelowTheGunPlane", 0.06f, true},
                                           Reach{"FarBelowTheGunPlane", 0.4f, false}),
                         [](const ::testing::TestParamInfo<Reach>& info) { return info.param.name; });

class WalledInTest : public PlanningWorld, public ::testing::Test {};

TEST_F(WalledInTest, ATargetEnclosedByWallsHasNoPlan) {
  AddWall({{0, 2}, {3, 0.3f}});
  AddWall({{0, 4}, {3, 0.3f}});
  AddWall({{-1.4f, 3}, {0.3f, 2.3f}});
  AddWall({{1.4f, 3}, {0.3f, 2.3f}});
  GameObject& target = AddTarget({0, 3});
  Result<bot::ShotPlan> plan = bot::ShotPlanner::Plan(engine.Physics(), Mapping(), target, {});
  ASSERT_FALSE(plan);
  EXPECT_NE(plan.GetError().message.find("/Target"), std::string::npos) << plan.GetError().message;
}

}  // namespace
}  // namespace sa::test
