/*
 * Checks that joints hold bodies together and keep within their angle limits while gravity pulls
 * on them. One test drops a chain of capsules on the floor and looks at it once it has settled.
 * The others hang a single bar from a fixed point in the world, let it swing down and measure the
 * angle at which it stops. The checks are made on the final state only, so the step counts have to
 * leave time to come to rest.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

namespace sa {
namespace {

using test::PhysicsTest;

class JointTest : public PhysicsTest {
 protected:
  /// Links of `length` along x, each tied to the one before at their shared end, alternating
  /// cone-twist and hinge joints as limbs do.
  std::vector<Rigidbody*> Chain(int links, float length, float height) {
    // Returned in chain order, so neighbours in the vector are neighbours in the chain. The
    // pointers refer to components owned by the world.
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < links; ++i) {
      GameObject& link = Object("Link" + std::to_string(i), {static_cast<float>(i) * length, height, 0});
      link.AddComponent<CapsuleCollider>(
          CapsuleColliderDef{.radius = 0.1f, .height = length, .direction = CapsuleDirection::X});
      Rigidbody& body = link.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1, .angularDrag = 0.05f});
      // The first link has nothing before it, so a chain of n links has n - 1 joints.
      if (!bodies.empty()) {
        // The left end of the link. With length 0.5, link 1 sits at x = 0.5 and its anchor at
        // 0.25, which is also the right end of link 0.
        const Vec3 anchor{-length / 2, 0, 0};
        // Odd links get the cone-twist joint and even ones the hinge: six links have three of the
        // first and two of the second.
        if (i % 2 == 1) {
          link.AddComponent<CharacterJoint>(
              CharacterJointDef{.connectedBody = bodies.back(), .anchor = anchor});
        } else {
          link.AddComponent<HingeJoint>(HingeJointDef{.connectedBody = bodies.back(),
                                                      .anchor = anchor,
                                                      .axis = {0, 0, 1},
                                                      .useLimits = true,
                                                      .minAngle = -90,
                                                      .maxAngle = 90});
        }
      }
      bodies.push_back(&body);
    }
    return bodies;
  }
};

TEST_F(JointTest, ChainFallsOntoTheFloorAndComesToRestInOnePiece) {
  Floor();
  const std::vector<Rigidbody*> chain = Chain(6, 0.5f, 1.5f);
  // Knock it so it does not land flat and still.
  chain.front()->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  // Together with the sideways push on the first link, this upward one on the last sets the two
  // ends moving differently.
  chain.back()->AddForce({0, 3, 0}, ForceMode::VelocityChange);
  Steps(250);
  EXPECT_EQ(physics.Stats().constraints, 5u);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Rigidbody& body = *chain[i];
    // A capsule of radius 0.1 lying flat has its centre at 0.1, so 0.08 leaves room for a slight
    // overlap with the floor.
    EXPECT_GT(body.WorldCenterOfMass().y, 0.08f) << "link " << i << " sank into the floor";
    EXPECT_LT(body.WorldCenterOfMass().y, 0.6f) << "link " << i << " is not lying on the floor";
    EXPECT_LT(glm::length(body.Velocity()), 0.05f) << "link " << i << " still moves";
    // Much looser than the speed limit above, as a link can spin about its long axis without
    // moving its centre.
    EXPECT_LT(glm::length(body.AngularVelocity()), 3.0f) << "link " << i << " still turns";
    if (i > 0) {
      // Neighbouring centres stay one link apart (the joint holds; nothing flew off).
      const float gap = glm::length(body.WorldCenterOfMass() - chain[i - 1]->WorldCenterOfMass());
      // Straight neighbours are 0.5 apart, and a bend brings the centres closer: at 90 degrees
      // they are 0.5 * cos(45) = 0.35 apart.
      EXPECT_GT(gap, 0.3f) << "link " << i;
      EXPECT_LT(gap, 0.52f) << "link " << i;
    }
  }
}

struct HingeCase {
  const char* name;
  bool useLimits;
  float expectedDegrees;
  float tolerance;
};

class HingeLimitTest : public JointTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeLimitTest, BarHingedToTheWorldSwingsDownAsFarAsItsLimitAllows) {
  const HingeCase& c = GetParam();
  GameObject& bar = Box("Bar", {0.5f, 2, 0}, {1, 0.1f, 0.1f});
  // Drag takes the energy out of the swing, so the bar hangs still within the 300 steps (6 s).
  bar.AddComponent<Rigidbody>(RigidbodyDef{.drag = 2, .angularDrag = 2});
  // No connectedBody is given, so the bar is tied to the world, at (0, 2, 0). The limits are
  // filled in for both cases and take effect only with useLimits.
  bar.AddComponent<HingeJoint>(HingeJointDef{
      .anchor = {-0.5f, 0, 0}, .axis = {0, 0, 1}, .useLimits = c.useLimits, .minAngle = -30, .maxAngle = 30});
  Steps(300);
  const Vec3 along = bar.GetTransform().Right();
  // Measures how far the bar points below the horizontal: 0 when level, 90 when it hangs straight
  // down.
  const float degrees = std::atan2(-along.y, along.x) * math::RadToDeg;
  EXPECT_NEAR(degrees, c.expectedDegrees, c.tolerance);
  // The pivot end stays where it was hinged.
  EXPECT_NEAR(glm::length(bar.GetTransform().TransformPoint({-0.5f, 0, 0}) - Vec3(0, 2, 0)), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Limits, HingeLimitTest,
                         ::testing::Values(HingeCase{"Free", false, 90, 2},
                                           HingeCase{"Limited", true, 30, 3}),
                         [](const ::testing::TestParamInfo<HingeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(JointTest, CharacterJointKeepsItsSwingInsideTheCone) {
  GameObject& limb = Box("Limb", {0.5f, 2, 0}, {1, 0.1f, 0.1f});
  limb.AddComponent<Rigidbody>(RigidbodyDef{.drag = 2, .angularDrag = 2});
  // The twist axis runs along the limb and the swing axis is z, the axis gravity turns the limb
  // about, so swing1Limit is the limit that stops it.
  limb.AddComponent<CharacterJoint>(CharacterJointDef{
      .anchor = {-0.5f, 0, 0}, .axis = {1, 0, 0}, .swingAxis = {0, 0, 1}, .swing1Limit = 20});
  Steps(300);
  const Vec3 along = limb.GetTransform().Right();
  const float degrees = std::atan2(-along.y, along.x) * math::RadToDeg;
  EXPECT_NEAR(degrees, 20, 3);
}

}  // namespace
}  // namespace sa
