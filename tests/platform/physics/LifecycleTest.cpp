/*
 * Checks that the physics world keeps up as objects are switched off, destroyed, reparented or
 * changed while it runs. Every test starts from a floor and a crate already at rest, which count
 * as two collision objects, and most follow that count through the change. Destruction takes
 * effect only at FlushDestroyed, so the tests that destroy something call it before they count
 * again. One test also builds a second World to check that scene and physics can begin and end at
 * different times.
 */
#include <gmock/gmock.h>

#include <memory>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"

namespace sa {
namespace {

using test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A floor and a crate resting on it.
class PhysicsLifecycleTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor();
    crate = &Box("Crate", {0, 0.5f, 0});
    crate->AddComponent<Rigidbody>();
    // Lets the contact between crate and floor begin before a test attaches a log, so that first
    // landing is not in the journal.
    Steps(5);
  }
  // Counts bodies and static colliders in the simulation, not scene objects: a body with several
  // colliders counts once.
  std::size_t Objects() const { return physics.Stats().collisionObjects; }

  GameObject* crate = nullptr;
};

TEST_F(PhysicsLifecycleTest, DeactivatedBodyLeavesAndRejoinsWhereItsTransformIsThen) {
  EXPECT_EQ(Objects(), 2u);
  crate->SetActive(false);
  // No step in between: the body leaves as soon as it is deactivated.
  EXPECT_EQ(Objects(), 1u);
  crate->GetTransform().SetPosition({3, 2, 0});
  Steps(5);
  // Compared exactly, since an inactive body must not be moved at all.
  EXPECT_EQ(crate->GetTransform().Position(), Vec3(3, 2, 0));
  crate->SetActive(true);
  Steps(1);
  EXPECT_EQ(Objects(), 2u);
  EXPECT_NEAR(crate->GetTransform().Position().x, 3, 1e-5f);
  EXPECT_LT(crate->GetTransform().Position().y, 2);
}

TEST_F(PhysicsLifecycleTest, DestroyedObjectsLeaveNoBulletObjectBehind) {
  GameObject& pile = Object("Pile", {0, 3, 0});
  for (int i = 0; i < 4; ++i) {
    // At a spacing of 1.1 the unit boxes leave gaps of 0.1 and do not touch each other.
    GameObject& part = Box("Part", {static_cast<float>(i) * 1.1f, 3, 0});
    part.SetParent(&pile);
    part.AddComponent<Rigidbody>();
  }
  Steps(3);
  // Floor, crate and four parts. The pile itself has neither collider nor body and adds nothing.
  EXPECT_EQ(Objects(), 6u);
  world.Destroy(pile);
  Steps(2);  // destruction waits for the end of the frame
  EXPECT_EQ(Objects(), 6u);
  world.FlushDestroyed();
  EXPECT_EQ(Objects(), 2u);
  Steps(2);
}

TEST_F(PhysicsLifecycleTest, DestroyingOnlyTheBodyLeavesAStaticCollider) {
  world.Destroy(*crate->GetComponent<Rigidbody>());
  world.FlushDestroyed();
  Steps(1);
  // The count stays at two because the crate's collider remains as a static object in place of the
  // body.
  EXPECT_EQ(Objects(), 2u);
  EXPECT_EQ(crate->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
  // Static now: it no longer falls when the floor goes.
  world.Find("Floor")->SetActive(false);
  Steps(20);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 1e-3f);
}

TEST_F(PhysicsLifecycleTest, DisabledColliderStopsTouchingAndEnabledOneTouchesAgain) {
  Log(*crate);
  crate->GetComponent<Collider>()->SetEnabled(false);
  Steps(10);
  // With its only collider off, the body still falls, now through the floor: about 0.2 units in 10
  // steps.
  EXPECT_LT(crate->GetTransform().Position().y, 0.4f);
  crate->GetTransform().SetPosition({0, 0.6f, 0});
  crate->GetComponent<Collider>()->SetEnabled(true);
  Steps(10);
  EXPECT_THAT(Take(), ElementsAre("Crate:Collision:Floor"));
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsLifecycleTest, CollidersOnChildrenAreOneBodyWithItsParent) {
  GameObject& cart = Object("Cart", {0, 3, 0});
  Rigidbody& body = cart.AddComponent<Rigidbody>();
  GameObject& left = Box("Left", {-1, 3, 0});
  left.SetParent(&cart);
  GameObject& right = Box("Right", {1, 3, 0});
  right.SetParent(&cart);
  // The boxes come down on either side of the crate, which fills x from -0.5 to 0.5 between them.
  Steps(100);
  // Floor, crate and cart: the two boxes do not count separately.
  EXPECT_EQ(Objects(), 3u);
  EXPECT_EQ(left.GetComponent<Collider>()->AttachedRigidbody(), &body);
  // The two boxes rest side by side on the floor, the body's centre between them.
  EXPECT_NEAR(left.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(right.GetTransform().Position().y, 0.5f, 0.02f);
  // The distance they were built with, so the parts move as one rigid shape.
  EXPECT_NEAR(glm::length(right.GetTransform().Position() - left.GetTransform().Position()), 2, 1e-4f);
  EXPECT_NEAR(body.WorldCenterOfMass().y, 0.5f, 0.02f);
}

TEST_F(PhysicsLifecycleTest, ChildWithItsOwnBodyIsNotPartOfItsParents) {
  GameObject& arm = Box("Arm", {0, 3, 0});
  Rigidbody& armBody = arm.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  GameObject& hand = Box("Hand", {0, 4.5f, 0});
  hand.SetParent(&arm);
  Rigidbody& handBody = hand.AddComponent<Rigidbody>();
  Steps(30);
  // A collider belongs to the nearest body going up from its own object, so the hand does not join
  // the arm.
  EXPECT_EQ(hand.GetComponent<Collider>()->AttachedRigidbody(), &handBody);
  EXPECT_EQ(arm.GetComponent<Collider>()->AttachedRigidbody(), &armBody);
  EXPECT_EQ(arm.GetTransform().Position().y, 3.0f);
  EXPECT_LT(hand.GetTransform().Position().y, 4.5f);
}

TEST_F(PhysicsLifecycleTest, ReparentingMovesAColliderIntoAndOutOfABody) {
  GameObject& cart = Object("Cart", {5, 3, 0});
  Rigidbody& body = cart.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  GameObject& box = Box("Box", {5, 3, 0});
  Steps(1);
  // The cart's body counts although it has no collider yet; the box is the fourth.
  EXPECT_EQ(Objects(), 4u);
  box.SetParent(&cart);
  Steps(1);
  EXPECT_EQ(Objects(), 3u);  // now a part of the cart's body
  EXPECT_EQ(box.GetComponent<Collider>()->AttachedRigidbody(), &body);
  std::vector<Collider*> found;
  cart.GetTransform().SetPosition({8, 3, 0});
  Steps(1);
  // The box is found where the cart went, so its shape moved with the body.
  EXPECT_EQ(physics.OverlapSphere({8, 3, 0}, 0.1f, found), 1u);
  box.SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(Objects(), 4u);
  EXPECT_EQ(box.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsLifecycleTest, TriggerToggledAtRunTimeChangesHowThePairIsReported) {
  Log(*crate);
  Collider& collider = *crate->GetComponent<Collider>();
  collider.SetTrigger(true);
  Steps(1);
  // The pair was already touching as a solid contact and is reported again under its new kind.
  EXPECT_THAT(Take(), ElementsAre("Crate:Trigger:Floor"));
  Steps(10);  // a trigger does not stand on anything
  EXPECT_LT(crate->GetTransform().Position().y, 0.4f);
}

TEST_F(PhysicsLifecycleTest, WorldBuiltBeforeItsPhysicsIsAdoptedAndOutlivingItIsSafe) {
  auto other = std::make_unique<World>();
  GameObject& ground = other->CreateObject("Ground");
  ground.AddComponent<BoxCollider>(BoxColliderDef{.size = {10, 1, 10}});
  GameObject& ball = other->CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 2, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  {
    // The objects above existed before this physics world, which has to pick them up when it is
    // constructed.
    PhysicsWorld late(*other);
    EXPECT_EQ(PhysicsWorld::Of(*other), &late);
    for (int i = 0; i < 100; ++i) late.Step(Dt);
    // The ground is 1 thick and centred on 0, so its top is at 0.5 and the ball of radius 0.5
    // rests at 1.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f);
    EXPECT_EQ(late.Stats().collisionObjects, 2u);
  }
  EXPECT_EQ(PhysicsWorld::Of(*other), nullptr);
  // Switching off and on again runs the components' own handling with no physics world to register
  // with.
  ball.SetActive(false);
  ball.SetActive(true);
  other.reset();
}

TEST_F(PhysicsLifecycleTest, JointsFollowTheirBodiesInAndOutOfTheWorld) {
  GameObject& lamp = Box("Lamp", {0, 5, 0}, Vec3(0.2f));
  lamp.AddComponent<Rigidbody>();
  HingeJoint& hinge = lamp.AddComponent<HingeJoint>(
      HingeJointDef{.connectedBody = crate->GetComponent<Rigidbody>(), .anchor = {0, -1, 0}});
  Steps(1);
  EXPECT_TRUE(hinge.IsConnected());
  EXPECT_EQ(physics.Stats().constraints, 1u);
  crate->SetActive(false);
  // The joint is dropped at once when the body at its other end leaves, without waiting for a
  // step.
  EXPECT_FALSE(hinge.IsConnected());
  EXPECT_EQ(physics.Stats().constraints, 0u);
  crate->SetActive(true);
  Steps(1);
  EXPECT_TRUE(hinge.IsConnected());
  world.Destroy(*crate);
  world.FlushDestroyed();
  Steps(1);
  // The lamp outlives the body it was tied to and must not keep the constraint.
  EXPECT_FALSE(hinge.IsConnected());
  EXPECT_EQ(physics.Stats().constraints, 0u);
  world.Destroy(lamp);
  world.FlushDestroyed();
  Steps(1);
  EXPECT_EQ(Objects(), 1u);
}

}  // namespace
}  // namespace sa
