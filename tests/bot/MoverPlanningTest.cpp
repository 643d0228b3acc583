#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "PlanningWorld.h"
#include "SteadyMover.h"
#include "bot/FlightCheck.h"
#include "bot/MotionForecast.h"
#include "bot/ObstacleRules.h"
#include "bot/ShotPlanner.h"
#include "core/Utility.h"
#include "platform/physics/SphereCollider.h"
#include "stages/EmojiEventHandler.h"

namespace sa::test {
namespace {

class MotionForecastTest : public PlanningWorld, public ::testing::Test {
 protected:
  GameObject& Body(const std::string& name, Vec3 at, Vec3 velocity, GameObject* parent = nullptr) {
    GameObject& object = engine.GetWorld().CreateObject(name, parent);
    object.GetTransform().SetPosition(at);
    object.AddComponent<SteadyMover>().velocity = velocity;
    return object;
  }
};

TEST_F(MotionForecastTest, ABodyMovesByItsOwnPlanAndByEverythingThatCarriesIt) {
  struct Case {
    std::string name;
    Vec3 own;       ///< the body's own velocity
    Vec3 carrier;   ///< its carrier's
    Vec3 carrier2;  ///< the carrier's carrier's
    bool moving;
  };
  const std::vector<Case> cases{
      {"StandingStill", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
      {"WalkingOnFoot", {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, true},
      {"RidingACar", {0, 0, 0}, {0, 0, 7}, {0, 0, 0}, true},
      {"WalkingInACarOnAFerry", {1, 0, 0}, {0, 0, 7}, {-2, 0, 0}, true},
  };
  for (const Case& c : cases) {
    GameObject& ferry = Body(c.name + "Ferry", {0, 0, 0}, c.carrier2);
    GameObject& car = Body(c.name + "Car", {1, 0, 0}, c.carrier, &ferry);
    GameObject& body = Body(c.name, {1, 0, 2}, c.own, &car);
    const Vec3 expected = Vec3{1, 0, 2} + (c.own + c.carrier + c.carrier2) * 1.5f;
    EXPECT_LT(glm::distance(bot::MotionForecast::PositionAfter(body, 1.5f), expected), 1e-4f) << c.name;
    EXPECT_LT(glm::distance(bot::MotionForecast::CarriedOffset(body, 1.5f), (c.carrier + c.carrier2) * 1.5f),
              1e-4f)
        << c.name;
    EXPECT_EQ(bot::MotionForecast::IsMoving(body), c.moving) << c.name;
  }
}

TEST_F(MotionForecastTest, AnObjectWithNoMoverStaysWhereItIs) {
  GameObject& crate = AddBox("Crate", {{2, 3}, {1, 1}});
  EXPECT_LT(glm::distance(bot::MotionForecast::PositionAfter(crate, 4), Vec3{2, 0, 3}), 1e-6f);
  EXPECT_FALSE(bot::MotionForecast::IsMoving(crate));
}

/// A straight flight from the gun along +z to z = 3 and a wall behind at z = 6; bullets launched
/// at different moments and a bystander walking across the line at z = 0.
struct Crossing {
  std::string name;
  float launch;     ///< game seconds until the bullet leaves
  Vec2 walkerFrom;  ///< where the walker is now
  Vec3 velocity;    ///< and how it goes
  bool clear;
  friend void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }
};

class MoverCheckTest : public PlanningWorld, public ::testing::TestWithParam<Crossing> {
 protected:
  static std::vector<Vec3> StraightFlight() {
    std::vector<Vec3> path;
    for (float z = Gun.z + 0.05f; z <= 3.0f; z += 0.05f) path.push_back({Gun.x, Gun.y, z});
    return path;
  }
};

TEST_P(MoverCheckTest, AFlightIsRefusedOnlyWhereTheWalkerWillBeWhenTheBulletPasses) {
  AddWall({{0, 6}, {6, 0.3f}});
  GameObject& walker = AddBystander(GetParam().walkerFrom);
  walker.AddComponent<SteadyMover>().velocity = GetParam().velocity;
  const Result<void> checked = bot::FlightCheck::VerifyMovers(engine.Physics(), engine.GetWorld(),
                                                              StraightFlight(), GetParam().launch);
  EXPECT_EQ(static_cast<bool>(checked), GetParam().clear) << (checked ? "clear" : checked.GetError().message);
}

// The bullet crosses z = 0 3.7 units (0.37 s) after its launch; the walker from x = -2 at 2 u/s
// reaches the line (x = 0.2) 1.1 s from now; from the far side, behind the target, it reaches
// the straight flight after the path at z = 5 1.5 s from now, which the bullet reaches 0.87 s
// after its launch.
INSTANTIATE_TEST_SUITE_P(
    Moments, MoverCheckTest,
    ::testing::Values(Crossing{"PassesAsTheWalkerCrosses", 0.73f, {-2, 0}, {2, 0, 0}, false},
                      Crossing{"PassesBeforeTheWalkerArrives", 0.0f, {-2, 0}, {2, 0, 0}, true},
                      Crossing{"PassesLongAfterTheWalkerHasGone", 3.0f, {-2, 0}, {2, 0, 0}, true},
                      Crossing{"WalkerGoesAwayFromTheLine", 0.73f, {-2, 0}, {-2, 0, 0}, true},
                      Crossing{
                          "WalkerMeetsTheBulletFlyingOnPastTheTarget", 0.63f, {-2.8f, 5}, {2, 0, 0}, false},
                      Crossing{"WalkerBehindTheWallIsNeverMet", 0.0f, {-3, 8}, {2, 0, 0}, true}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return info.param.name; });

class LeadTest : public PlanningWorld, public ::testing::Test {};

TEST_F(LeadTest, AMovingTargetIsAimedWhereItWillBeWhenTheBulletArrives) {
  GameObject& target = AddTarget({-2, 3});
  target.AddComponent<SteadyMover>().velocity = {1.5f, 0, 0};
  bot::ShotContext context;
  context.world = &engine.GetWorld();
  Result<bot::ShotPlan> plan = bot::ShotPlanner::Plan(engine.Physics(), Mapping(), target, {}, {}, context);
  ASSERT_TRUE(plan) << plan.GetError().message;
  const bot::ShotPlan& shot = plan.Value();

  const float arrival = shot.ArrivalSeconds();
  EXPECT_NEAR(
      arrival,
      bot::ShotPlanner::SecondsToLaunch(shot.stroke, context) + shot.flightLength / Utility::bulletSpeed,
      1e-4f);
  const Vec3 then = bot::MotionForecast::PositionAfter(target, arrival);
  const Vec3 end = shot.stroke.samples.back();
  EXPECT_LT(glm::distance(Vec2(end.x, end.z), Vec2(then.x, then.z)), bot::ShotPlannerDef{}.leadTolerance)
      << "the stroke ends where the target will be";
  EXPECT_GT(glm::distance(Vec2(end.x, end.z), Vec2(-2, 3)), 1.0f) << "not where it stood at the plan";
}

TEST_F(LeadTest, WithoutAWorldToForecastInATargetIsAimedWhereItStands) {
  GameObject& target = AddTarget({-2, 3});
  target.AddComponent<SteadyMover>().velocity = {1.5f, 0, 0};
  Result<bot::ShotPlan> plan = bot::ShotPlanner::Plan(engine.Physics(), Mapping(), target, {});
  ASSERT_TRUE(plan) << plan.GetError().message;
  const Vec3 end = plan.Value().stroke.samples.back();
  EXPECT_LT(glm::distance(Vec2(end.x, end.z), Vec2(-2, 3)), 0.02f);
}

TEST_F(LeadTest, AShotAWalkerWouldCrossIsRefusedWhileAStandingOneIsPlannedAround) {
  GameObject& target = AddTarget({0.2f, 3});
  // Reaches the line of fire as the bullet does (about 0.3 s of drawing and firing, then 0.37 s
  // of flight to z = 0), from close by, so no detour gets clear of its walk.
  GameObject& walker = AddBystander({-0.6f, 0});
  SteadyMover& walk = walker.AddComponent<SteadyMover>();
  walk.velocity = {1.2f, 0, 0};
  bot::ShotContext context;
  context.world = &engine.GetWorld();
  Result<bot::ShotPlan> crossing =
      bot::ShotPlanner::Plan(engine.Physics(), Mapping(), target, {}, {}, context);
  if (crossing) {
    // A plan may still be found around the walk; it must then keep clear of it.
    EXPECT_TRUE(bot::FlightCheck::VerifyMovers(engine.Physics(), engine.GetWorld(), crossing.Value().flight,
                                               crossing.Value().launchSeconds));
  } else {
    EXPECT_NE(crossing.GetError().message.find("walk into the flight"), std::string::npos)
        << crossing.GetError().message;
  }
  walk.velocity = {0, 0, 0};
  Result<bot::ShotPlan> standing =
      bot::ShotPlanner::Plan(engine.Physics(), Mapping(), target, {}, {}, context);
  ASSERT_TRUE(standing) << standing.GetError().message;
  EXPECT_GE(FlightClearance(standing.Value().flight), 0.1f) << "a bystander standing still is a wall";
}

TEST_F(LeadTest, FromAMovingPlatformTheStrokeIsLaidFromWhereTheGunWillBeAtTheTouchDown) {
  GameObject& target = AddTarget({0.2f, 3});
  GameObject& car = engine.GetWorld().CreateObject("Car");
  car.AddComponent<SteadyMover>().velocity = {12, 0, 0};
  GameObject& gun = engine.GetWorld().CreateObject("Gun", &car);
  gun.GetTransform().SetPosition(Gun);
  bot::ShotContext context;
  context.world = &engine.GetWorld();
  context.gun = &gun;
  context.frameSeconds = 1.0f / 60.0f;
  Result<bot::ShotPlan> plan = bot::ShotPlanner::Plan(engine.Physics(), Mapping(), target, {}, {}, context);
  ASSERT_TRUE(plan) << plan.GetError().message;
  const bot::StrokePlan& stroke = plan.Value().stroke;

  // The car moves 12 / 60 = 0.2 along x before the finger comes down.
  const StrokeMapping atTouchDown =
      bot::ShotPlanner::AtTouchDown(Mapping().TouchingDownAt(stroke.touchDown), context);
  EXPECT_LT(glm::distance(atTouchDown.Gun(), Gun + Vec3{0.2f, 0, 0}), 1e-4f);
  const StrokeMapping atThePlan = Mapping().TouchingDownAt(stroke.touchDown);
  float drawnMiss = 1e9f, naiveMiss = 1e9f;
  for (std::size_t i = 0; i < stroke.moves.size(); ++i) {
    const Vec3 drawn = atTouchDown.ToWorld(stroke.moves[i]);
    ASSERT_LT(glm::distance(drawn, stroke.samples[i]), 1e-3f)
        << "the plan's samples are the recorder's, move " << i;
    const Vec3 naive = atThePlan.ToWorld(stroke.moves[i]);
    drawnMiss = std::min(drawnMiss, glm::distance(Vec2(drawn.x, drawn.z), Vec2(0.2f, 3)));
    naiveMiss = std::min(naiveMiss, glm::distance(Vec2(naive.x, naive.z), Vec2(0.2f, 3)));
  }
  EXPECT_LT(drawnMiss, 0.03f)
      << "drawn from where the gun is at the touch-down, the stroke reaches the target";
  EXPECT_GT(naiveMiss, 0.15f)
      << "laid from where the gun stood at the plan, it would miss by the car's travel";
}

TEST(LaunchTimingTest, DrawingTakesGameTimeAtTheHudsSlowScales) {
  bot::StrokePlan stroke;
  stroke.touchDown = {540, 900};
  // Two frames inside the range circle (70 units), then three out of it.
  stroke.moves = {{560, 900}, {640, 900}, {740, 900}, {840, 900}, {940, 900}};
  bot::ShotContext context;
  context.frameSeconds = 0.02f;
  context.startTimeScale = 1;
  context.fireDelay = 0.2f;
  // The touch-down frame at 1, the frame at the touch-down point and the one at 20 px at 0.6,
  // then the three beyond at 0.3; the last position is the lift's and takes no frame of its own.
  const float expected = 0.02f * (1 + 0.6f + 0.6f + 0.3f + 0.3f + 0.3f) + 0.2f;
  EXPECT_NEAR(bot::ShotPlanner::SecondsToLaunch(stroke, context), expected, 1e-5f);
}

class ObstacleKindTest : public PlanningWorld, public ::testing::Test {};

TEST_F(ObstacleKindTest, TheNearMissZoneOfABystanderIsNoObstacleButItsBodyIs) {
  GameObject& bystander = AddBystander({0, 0});
  GameObject& zone = engine.GetWorld().CreateObject("EmojiZone", &bystander);
  zone.AddComponent<EmojiEventHandler>();
  SphereCollider& zoneCollider = zone.AddComponent<SphereCollider>();
  zoneCollider.SetTrigger(true);
  const bot::ObstacleRules rules;
  EXPECT_EQ(rules.Classify(zoneCollider), bot::ObstacleKind::None);
  EXPECT_EQ(rules.Classify(*bystander.GetComponent<Collider>()), bot::ObstacleKind::Hard);
}

TEST_F(ObstacleKindTest, AMovingBystanderIsLeftToTheCheckInTimeOnlyWhenAskedTo) {
  GameObject& walker = AddBystander({0, 0});
  walker.AddComponent<SteadyMover>().velocity = {1, 0, 0};
  const Collider& body = *walker.GetComponent<Collider>();
  EXPECT_EQ(bot::ObstacleRules().Classify(body), bot::ObstacleKind::Hard);
  const bot::ObstacleRules timed(engine.GetWorld(), nullptr, bot::ObstacleRules::Movers::CheckedInTime);
  EXPECT_EQ(timed.Classify(body), bot::ObstacleKind::None);
  const bot::ObstacleRules standing(engine.GetWorld(), nullptr, bot::ObstacleRules::Movers::AsTheyStand);
  EXPECT_EQ(standing.Classify(body), bot::ObstacleKind::Hard);
}

}  // namespace
}  // namespace sa::test
