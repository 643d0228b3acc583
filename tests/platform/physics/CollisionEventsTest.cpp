/*
 * Checks which contacts the physics world reports, to which side and how often. Each test builds
 * objects with the fixture's helpers, attaches a ContactLog to the ones it listens to, steps the
 * world and then compares the shared journal. Take empties the journal, so each check sees only
 * what was reported since the one before. The journal is compared in order, and where both sides
 * listen, the object created first is expected first.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace sa {
namespace {

using test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class Kind { Static, Kinematic, Dynamic };

struct PairCase {
  const char* name;
  Kind kindA;
  bool triggerA;
  Kind kindB;
  bool triggerB;
  // Holds only the middle part of a line: "Trigger" stands for "A:Trigger:B" and "B:Trigger:A".
  const char* expectedA;  ///< what A's log should read, or nullptr for nothing
};

class PairKindsTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  GameObject& Make(const std::string& name, Kind kind, bool trigger, float x) {
    GameObject& object = Box(name, {x, 0, 0}, Vec3(1), trigger);
    // A static object is one with a collider and no Rigidbody at all; the other two kinds differ
    // only in isKinematic.
    if (kind != Kind::Static)
      object.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = kind == Kind::Kinematic});
    Log(object);
    return object;
  }
};

TEST_P(PairKindsTest, OverlappingPairReportsWhatItsKindsAllow) {
  // Without gravity a dynamic box stays where it was put, so the overlap alone decides the result.
  physics.SetGravity(Vec3(0));
  const PairCase& c = GetParam();
  Make("A", c.kindA, c.triggerA, 0);
  // Both boxes are 1 wide, so centres 0.8 apart overlap by 0.2 from the first step on.
  Make("B", c.kindB, c.triggerB, 0.8f);
  physics.Step(Dt);
  if (c.expectedA) {
    const std::string kind = c.expectedA;
    EXPECT_THAT(Take(), ElementsAre("A:" + kind + ":B", "B:" + kind + ":A"));
  } else {
    EXPECT_THAT(Take(), IsEmpty());
  }
}

// The rows follow two rules. A pair with a trigger is reported when at least one side has a
// Rigidbody, kinematic or not; a solid pair is reported only when at least one side is dynamic.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PairKindsTest,
    ::testing::Values(
        PairCase{"StaticTriggerStaticSolid", Kind::Static, true, Kind::Static, false, nullptr},
        PairCase{"StaticTriggerKinematicSolid", Kind::Static, true, Kind::Kinematic, false, "Trigger"},
        PairCase{"KinematicTriggerStaticSolid", Kind::Kinematic, true, Kind::Static, false, "Trigger"},
        PairCase{"StaticTriggerKinematicTrigger", Kind::Static, true, Kind::Kinematic, true, "Trigger"},
        PairCase{"DynamicTriggerStaticSolid", Kind::Dynamic, true, Kind::Static, false, "Trigger"},
        PairCase{"KinematicSolidStaticSolid", Kind::Kinematic, false, Kind::Static, false, nullptr},
        PairCase{"KinematicSolidKinematicSolid", Kind::Kinematic, false, Kind::Kinematic, false, nullptr},
        PairCase{"DynamicSolidStaticSolid", Kind::Dynamic, false, Kind::Static, false, "Collision"},
        PairCase{"DynamicSolidKinematicSolid", Kind::Dynamic, false, Kind::Kinematic, false, "Collision"},
        PairCase{"DynamicSolidDynamicSolid", Kind::Dynamic, false, Kind::Dynamic, false, "Collision"}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

class CollisionEventsTest : public PhysicsTest {
 protected:
  /// A ball dropped from 1 unit above the floor.
  GameObject& DropBall() {
    // The centre is at 1.5 and the radius is 0.5, so the lowest point starts at y = 1.
    GameObject& ball = Sphere("Ball", {0, 1.5f, 0}, 0.5f);
    ball.AddComponent<Rigidbody>();
    Log(ball);
    return ball;
  }
};

TEST_F(CollisionEventsTest, FallingBallTellsBothSidesThePointNormalAndImpactSpeed) {
  Log(Floor());
  GameObject& ball = DropBall();
  Collision ballSide;
  Collision floorSide;
  ball.GetComponent<test::ContactLog>()->onCollision = [&](const Collision& c) { ballSide = c; };
  world.Find("Floor")->GetComponent<test::ContactLog>()->onCollision = [&](const Collision& c) {
    floorSide = c;
  };
  // The fall of 1 unit takes about 0.45 s, or 23 steps of 0.02 s, so 40 steps include the landing.
  Steps(40);
  EXPECT_THAT(Take(), ElementsAre("Floor:Collision:Ball", "Ball:Collision:Floor"));

  // Each side is told about the other one: the floor has no Rigidbody, so the ball receives null.
  EXPECT_EQ(ballSide.rigidbody, nullptr);
  EXPECT_EQ(floorSide.rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_NEAR(ballSide.point.y, 0, 0.02f);
  // The normal points towards the object being told, up for the ball and down for the floor.
  EXPECT_NEAR(ballSide.normal.y, 1, 1e-3f);
  EXPECT_NEAR(floorSide.normal.y, -1, 1e-3f);
  // Falling 1 unit gives about sqrt(2 g h) = 4.4 units per second when it lands.
  EXPECT_NEAR(ballSide.relativeVelocity.y, 4.4f, 0.3f);
  EXPECT_NEAR(floorSide.relativeVelocity.y, -ballSide.relativeVelocity.y, 1e-5f);
}

TEST_F(CollisionEventsTest, RestingContactDoesNotRepeatAndBouncingOffAndBackDoes) {
  Floor();
  GameObject& ball = DropBall();
  Steps(100);
  EXPECT_THAT(Take(), ElementsAre("Ball:Collision:Floor"));
  // At 5 units per second upwards the ball is back after about 2 * 5 / 9.81 = 1 s, or 51 steps,
  // well within the next 100.
  ball.GetComponent<Rigidbody>()->SetVelocity({0, 5, 0});
  Steps(100);
  EXPECT_THAT(Take(), ElementsAre("Ball:Collision:Floor"));
}

TEST_F(CollisionEventsTest, IgnoredPairPassesThroughSilentlyUntilRestored) {
  GameObject& floor = Floor();
  GameObject& ball = DropBall();
  physics.IgnoreCollision(*floor.GetComponent<Collider>(), *ball.GetComponent<Collider>());
  // Asked with the two colliders swapped, because the ignored pair has no order.
  EXPECT_TRUE(physics.IsCollisionIgnored(*ball.GetComponent<Collider>(), *floor.GetComponent<Collider>()));
  Steps(25);
  // A ball lying on the floor has its centre at 0.5. After 25 steps of free fall it has dropped
  // about 1.2 units, so a height below 0.4 means it is passing through.
  EXPECT_LT(ball.GetTransform().Position().y, 0.4f);
  EXPECT_THAT(Take(), IsEmpty());

  physics.IgnoreCollision(*floor.GetComponent<Collider>(), *ball.GetComponent<Collider>(), false);
  ball.GetTransform().SetPosition({0, 1.5f, 0});
  // Clears the speed gained while falling through, so that the second drop starts from rest like
  // the first.
  ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
  Steps(60);
  EXPECT_THAT(Take(), ElementsAre("Ball:Collision:Floor"));
  EXPECT_GT(ball.GetTransform().Position().y, 0.45f);
}

TEST_F(CollisionEventsTest, IgnoredTriggerPairReportsNothingAndRestoringReportsTheOverlap) {
  GameObject& gate = Box("Gate", {0, 0, 0}, Vec3(1), true);
  GameObject& ball = Sphere("Ball", {0, 0, 0}, 0.25f);
  ball.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Log(ball);
  physics.IgnoreCollision(*gate.GetComponent<Collider>(), *ball.GetComponent<Collider>());
  Steps(3);
  EXPECT_THAT(Take(), IsEmpty());
  physics.IgnoreCollision(*gate.GetComponent<Collider>(), *ball.GetComponent<Collider>(), false);
  Steps(1);
  // Neither object has moved, so lifting the ignore is enough to report an overlap that was
  // already there.
  EXPECT_THAT(Take(), ElementsAre("Ball:Trigger:Gate"));
}

TEST_F(CollisionEventsTest, LayersThatDoNotCollidePassThroughAndCanBeJoinedAgain) {
  const int bodies = world.Layers().Define("Bodies");
  const int ground = world.Layers().Define("Ground");
  GameObject& floor = Floor();
  floor.SetLayer(ground);
  GameObject& ball = DropBall();
  ball.SetLayer(bodies);
  physics.IgnoreLayerCollision(bodies, ground);
  // The layers are swapped here as well, since the setting holds in both directions.
  EXPECT_FALSE(physics.LayersCollide(ground, bodies));
  Steps(25);
  EXPECT_LT(ball.GetTransform().Position().y, 0.4f);
  EXPECT_THAT(Take(), IsEmpty());

  physics.IgnoreLayerCollision(bodies, ground, false);
  ball.GetTransform().SetPosition({0, 1.5f, 0});
  ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
  Steps(60);
  EXPECT_THAT(Take(), ElementsAre("Ball:Collision:Floor"));
}

TEST_F(CollisionEventsTest, HandlerDestroyingTheOtherBodyLeavesNoStaleBulletObject) {
  Log(Floor()).onCollision = [&](const Collision& c) { world.Destroy(c.GetGameObject()); };
  DropBall();
  Steps(40);
  // DropBall gives the ball a log of its own, yet the ball has no entry: the floor's handler ran
  // first and destroyed it, and a destroyed object is no longer called.
  EXPECT_THAT(Take(), ElementsAre("Floor:Collision:Ball"));
  world.FlushDestroyed();
  Steps(2);
  // Only the floor is left.
  EXPECT_EQ(physics.Stats().collisionObjects, 1u);
  EXPECT_EQ(world.Find("Ball"), nullptr);
}

}  // namespace
}  // namespace sa
