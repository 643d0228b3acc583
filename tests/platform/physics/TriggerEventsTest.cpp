#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace sa {
namespace {

using test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerEventsTest : public PhysicsTest {
 protected:
  /// A static trigger box at the origin and a kinematic ball away to the left.
  void SetUp() override {
    // The gate is created before the ball; in the expected lines it also hears of each pair first.
    Log(Box("Gate", {0, 0, 0}, Vec3(1), true));
    GameObject& ball = Sphere("Ball", {-3, 0, 0}, 0.25f);
    ball.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    Log(ball);
    this->ball = &ball;
  }
  // Sets the transform directly, so the ball jumps and does not sweep through the space between.
  void MoveBall(float x) { ball->GetTransform().SetPosition({x, 0, 0}); }

  GameObject* ball = nullptr;
};

TEST_F(TriggerEventsTest, EnterFiresOncePerPairOnBothObjectsAndAgainAfterReentering) {
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
  MoveBall(0);
  // Five steps inside the gate still yield one entry per object, and the later move out to x = 3
  // yields nothing, as only entering is reported.
  Steps(5);
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball", "Ball:Trigger:Gate"));
  MoveBall(3);
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
  MoveBall(0.2f);
  Steps(3);
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball", "Ball:Trigger:Gate"));
}

TEST_F(TriggerEventsTest, KinematicBodyMovedEachFrameReportsAtTheFirstStepItOverlaps) {
  // Like a tween: a small move every frame, one fixed step per frame. The ball (radius 0.25)
  // reaches the gate (half width 0.5) once its centre passes x = -0.75.
  int enteredAtFrame = -1;
  int entries = 0;
  for (int frame = 0; frame <= 60; ++frame) {
    // Frame 22 puts the centre at -0.8, still short of -0.75, and frame 23 at -0.7, the first
    // overlap. The run continues to x = 3, so leaving must add no second entry.
    MoveBall(-3.0f + 0.1f * static_cast<float>(frame));
    physics.Step(Dt);
    for (const std::string& line : Take()) {
      if (line == "Ball:Trigger:Gate") {
        ++entries;
        if (enteredAtFrame < 0) enteredAtFrame = frame;
      }
    }
  }
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(enteredAtFrame, 23);
}

TEST_F(TriggerEventsTest, MoveBetweenStepsAcrossTheTriggerIsSeenWhereTheBodyLands) {
  MoveBall(-0.6f);  // overlapping by a sliver after one jump
  physics.Step(Dt);
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball", "Ball:Trigger:Gate"));
}

TEST_F(TriggerEventsTest, EventsOfOneStepFollowRegistrationOrderNotPosition) {
  // Created right to left, so Bullet meets them in another order than they were registered.
  for (const char* name : {"C", "B", "A"}) {
    GameObject& extra = Sphere(name, {0, 0, 5}, 0.25f);
    extra.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  }
  // Registers the three balls while they are clear of the gate, so the next step finds all their
  // overlaps at once.
  physics.Step(Dt);
  world.Find("A")->GetTransform().SetPosition({0.3f, 0, 0});
  world.Find("B")->GetTransform().SetPosition({0, 0, 0});
  world.Find("C")->GetTransform().SetPosition({-0.3f, 0, 0});
  physics.Step(Dt);
  // The extra balls carry no log, so only the gate's lines appear, in the order C, B, A of
  // creation although A now lies furthest right.
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:C", "Gate:Trigger:B", "Gate:Trigger:A"));
}

TEST_F(TriggerEventsTest, HandlerDestroyingTheOtherObjectStopsEverythingStillQueuedForIt) {
  world.Find("Gate")->GetComponent<test::ContactLog>()->onTrigger = [&](Collider& other) {
    // Destruction takes full effect only at FlushDestroyed(), yet from this call on the object
    // must receive no more events.
    world.Destroy(other.GetGameObject());
  };
  GameObject& second = Sphere("Second", {0, 0, 0}, 0.25f);
  second.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Log(second);
  MoveBall(0.1f);
  physics.Step(Dt);
  // Neither ball hears of the gate: each was destroyed by the gate's handler first.
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball", "Gate:Trigger:Second"));
  world.FlushDestroyed();
  // The gate is the only collision object left after both balls are gone.
  EXPECT_EQ(physics.Stats().collisionObjects, 1u);
  physics.Step(Dt);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(TriggerEventsTest, ComponentDisabledByAnEarlierHandlerIsSkipped) {
  auto& second = ball->AddComponent<test::ContactLog>(journal, "BallSecond");
  // The first log has already written its own line when the hook runs, so that line stays; the
  // second log, later on the same object, is then skipped.
  ball->GetComponent<test::ContactLog>()->onTrigger = [&](Collider&) { second.SetEnabled(false); };
  MoveBall(0);
  physics.Step(Dt);
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball", "Ball:Trigger:Gate"));
}

TEST_F(TriggerEventsTest, ColliderDisabledByAnEarlierHandlerEndsThePairsDelivery) {
  world.Find("Gate")->GetComponent<test::ContactLog>()->onTrigger = [&](Collider& other) {
    other.SetEnabled(false);
  };
  MoveBall(0);
  physics.Step(Dt);
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball"));
  EXPECT_EQ(physics.Stats().collisionObjects, 1u);
}

TEST_F(TriggerEventsTest, DeactivatedAndReactivatedInsideTheTriggerEntersAgain) {
  MoveBall(0);
  physics.Step(Dt);
  // Discards the first entry so that the last check sees only the second one.
  Take();
  ball->SetActive(false);
  // A step with the ball inactive takes it out of the collision world and ends the pair, which
  // makes the return count as a new entry.
  physics.Step(Dt);
  EXPECT_EQ(physics.Stats().collisionObjects, 1u);
  ball->SetActive(true);
  physics.Step(Dt);
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball", "Ball:Trigger:Gate"));
}

TEST_F(TriggerEventsTest, HandlersMayRebuildTheSceneWhileContactsAreDelivered) {
  GameObject& holder = Object("Holder", {0, 0, 20});
  // Every kind of scene change happens inside one delivery: the ball is reparented and
  // deactivated, a new body appears inside the gate, and the gate destroys itself. The ball's own
  // line must then not follow.
  world.Find("Gate")->GetComponent<test::ContactLog>()->onTrigger = [&](Collider& other) {
    GameObject& hit = other.GetGameObject();
    hit.SetParent(&holder);
    hit.SetActive(false);
    GameObject& debris = Sphere("Debris", {0, 0, 0}, 0.1f);
    debris.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    Log(debris);
    world.Destroy(*world.Find("Gate"));
  };
  MoveBall(0);
  physics.Step(Dt);
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Ball"));
  world.FlushDestroyed();
  physics.Step(Dt);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(physics.Stats().collisionObjects, 1u);  // the debris alone
  ball->SetActive(true);
  physics.Step(Dt);
  EXPECT_EQ(physics.Stats().collisionObjects, 2u);
  // The holder stands at z = 20, so z staying 0 shows that reparenting kept the ball's world
  // position.
  EXPECT_NEAR(ball->GetTransform().Position().z, 0, 1e-6f);
}

TEST_F(TriggerEventsTest, TriggerChildOfABodyReportsToItsObjectAndTheBodysObject) {
  GameObject& car = Object("Car", {0, 0, 8});
  car.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  Log(car);
  // The position is in world space: the sensor sits on the car and reaches the gate when the car
  // moves to the origin.
  GameObject& sensor = Object("Sensor", {0, 0, 8}, &car);
  sensor.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.3f, .isTrigger = true});
  Log(sensor);
  physics.Step(Dt);
  car.GetTransform().SetPosition({0, 0, 0});
  physics.Step(Dt);
  // The gate is told of the sensor, whose collider it met, and not of the car. On the other side
  // the collider's object hears first and the body's object after it. Both colliders are triggers,
  // and the pair still reports.
  EXPECT_THAT(Take(), ElementsAre("Gate:Trigger:Sensor", "Sensor:Trigger:Gate", "Car:Trigger:Gate"));
  EXPECT_EQ(sensor.GetComponent<SphereCollider>()->AttachedRigidbody(), car.GetComponent<Rigidbody>());
}

/// Two figures as the game builds its characters: a kinematic root body whose trigger stands
/// for the whole figure, and limbs below it with kinematic bodies and solid colliders inside it.
class RigPairsTest : public test::PhysicsTest {
 protected:
  GameObject& Figure(const std::string& name, const Vec3& at) {
    GameObject& root = Object(name, at);
    root.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    root.AddComponent<SphereCollider>(SphereColliderDef{.radius = 1, .isTrigger = true});
    Log(root);
    GameObject& arm = Limb(name + "Arm", at + Vec3(0.3f, 0, 0), root);
    Limb(name + "Hand", at + Vec3(0.6f, 0, 0), arm);
    return root;
  }
  GameObject& Limb(const std::string& name, const Vec3& at, GameObject& parent) {
    GameObject& limb = Object(name, at, &parent);
    limb.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    limb.AddComponent<BoxCollider>(BoxColliderDef{.size = Vec3(0.2f)});
    Log(limb);
    return limb;
  }
};

TEST_F(RigPairsTest, AFiguresTriggerNeverMeetsItsOwnLimbsButMeetsAnothersAndAnotherTrigger) {
  GameObject& figure = Figure("A", {0, 0, 0});
  // Facing each other 1.5 apart, each figure's hand (0.6 out) reaches into the other's trigger
  // (radius 1) and the two triggers overlap; the arms (0.3 out) stay outside the other's.
  Figure("B", {1.5f, 0, 0}).GetTransform().SetRotation(math::AngleAxis(180, math::Up));
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("A:Trigger:B", "B:Trigger:A", "A:Trigger:BHand", "BHand:Trigger:A",
                                  "AHand:Trigger:B", "B:Trigger:AHand"));
  // A blade with a trigger of its own, held by the figure: two triggers still meet.
  GameObject& blade = Object("Blade", {0, 0.2f, 0}, &figure);
  blade.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  blade.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.1f, .isTrigger = true});
  Log(blade);
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("A:Trigger:Blade", "Blade:Trigger:A"));
}

TEST_F(RigPairsTest, ALimbTakenOutOfItsFigureMeetsTheFiguresTriggerFromThenOn) {
  GameObject& figure = Figure("A", {0, 0, 0});
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
  GameObject& hand = *figure.FindChild("AArm/AHand");
  hand.SetParent(nullptr);
  Steps(2);
  EXPECT_THAT(Take(), ElementsAre("A:Trigger:AHand", "AHand:Trigger:A"));
  hand.SetParent(&figure);
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(physics.Stats().touchingPairs, 0u);
}

}  // namespace
}  // namespace sa
