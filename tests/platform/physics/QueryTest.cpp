/*
 * Checks what overlap and ray queries return for a fixed row of colliders, filtered by layer and
 * by trigger setting. SetUp builds the row and steps once so that the physics world has every
 * position; the queries then fill the shared results vector, and Names turns it into object names
 * to compare. The order of the names is checked too, and it matches the order in which the
 * colliders were created. The later tests change the row to see when a query notices.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"

namespace sa {
namespace {

using test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// A row of colliders along x on named layers: a solid box, a trigger sphere, a capsule and a
/// body made of two child boxes on different layers.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    props = world.Layers().Define("Props");
    target = world.Layers().Define("Target");
    Box("Crate", {0, 0, 0});
    // Along x the colliders cover -0.5 to 0.5 (Crate), 1.5 to 2.5 (Sensor), 3.7 to 4.3 (Pillar),
    // 5.5 to 6.5 (Body) and 6.5 to 7.5 (Bonnet). The numbers in the tests rely on these edges.
    Sphere("Sensor", {2, 0, 0}, 0.5f, true).SetLayer(target);
    GameObject& pillar = Object("Pillar", {4, 0, 0});
    pillar.AddComponent<CapsuleCollider>(CapsuleColliderDef{.radius = 0.3f, .height = 2});
    pillar.SetLayer(props);
    GameObject& car = Object("Car", {6, 0, 0});
    // The car has a body but no collider, so its own name does not turn up in results.
    car.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    Box("Body", {6, 0, 0}).SetParent(&car);
    GameObject& bonnet = Box("Bonnet", {7, 0, 0});
    bonnet.SetParent(&car);
    // Layers are judged for each collider and not for each body: Bonnet can pass a mask that Body
    // fails.
    bonnet.SetLayer(target);
    // Brings the moved and reparented colliders up to date before the first query.
    physics.Step(Dt);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Collider* collider : results) names.push_back(collider->GetGameObject().Name());
    return names;
  }

  int props = 0;
  int target = 0;
  std::vector<Collider*> results;
};

struct OverlapCase {
  const char* name;
  Vec3 centre;
  float radius;
  bool allLayers;  ///< else only "Target"
  QueryTriggers triggers;
  std::vector<std::string> expected;
};

class OverlapSphereTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphereTest, ReturnsTheCollidersTheMaskAndTriggerSettingLetThrough) {
  const OverlapCase& c = GetParam();
  const LayerMask mask = c.allLayers ? AllLayers : world.Layers().Mask({"Target"});
  const std::size_t count = physics.OverlapSphere(c.centre, c.radius, results, mask, c.triggers);
  EXPECT_EQ(count, results.size());
  EXPECT_THAT(Names(), ElementsAreArray(c.expected));
}

// A sphere of radius 4 around x = 3.5 spans -0.5 to 7.5, the whole row. At x = 1 the Crate and the
// Sensor both begin 0.5 away, so a radius of 0.45 finds neither and 0.55 finds both. At x = 7.6 a
// radius of 0.2 reaches back to 7.4, inside Bonnet but far from Body.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapSphereTest,
    ::testing::Values(
        OverlapCase{"Everything",
                    {3.5f, 0, 0},
                    4.0f,
                    true,
                    QueryTriggers::Collide,
                    {"Crate", "Sensor", "Pillar", "Body", "Bonnet"}},
        OverlapCase{"WithoutTriggers",
                    {3.5f, 0, 0},
                    4.0f,
                    true,
                    QueryTriggers::Ignore,
                    {"Crate", "Pillar", "Body", "Bonnet"}},
        OverlapCase{
            "TargetLayerOnly", {3.5f, 0, 0}, 4.0f, false, QueryTriggers::Collide, {"Sensor", "Bonnet"}},
        OverlapCase{
            "TargetLayerWithoutTriggers", {3.5f, 0, 0}, 4.0f, false, QueryTriggers::Ignore, {"Bonnet"}},
        OverlapCase{"BetweenCrateAndSensor", {1, 0, 0}, 0.45f, true, QueryTriggers::Collide, {}},
        OverlapCase{
            "TouchingTheSensorEdge", {1, 0, 0}, 0.55f, true, QueryTriggers::Collide, {"Crate", "Sensor"}},
        OverlapCase{"OnePartOfABody", {7.6f, 0, 0}, 0.2f, true, QueryTriggers::Collide, {"Bonnet"}}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(QueryTest, OverlapBoxHonoursItsRotationAndMask) {
  // A long thin box along x misses the pillar above it until it is turned to stand upright.
  const Vec3 centre{4, 2.3f, 0};
  // The pillar ends at y = 1. Lying flat, the box reaches down only to 2.25; turned upright it
  // reaches 2.3 - 1.5 = 0.8 and touches.
  const Vec3 half{1.5f, 0.05f, 0.05f};
  EXPECT_EQ(physics.OverlapBox(centre, half, Quat(1, 0, 0, 0), results), 0u);
  EXPECT_EQ(physics.OverlapBox(centre, half, math::AngleAxis(90, math::Forward), results), 1u);
  EXPECT_THAT(Names(), ElementsAre("Pillar"));
  // Same box, but the pillar is on the Props layer, which this mask leaves out.
  EXPECT_EQ(physics.OverlapBox(centre, half, math::AngleAxis(90, math::Forward), results,
                               world.Layers().Mask({"Target"})),
            0u);
}

TEST_F(QueryTest, TinyOverlapBoxFindsWhatItTouches) {
  // The aim support probes with boxes a few centimetres across.
  EXPECT_EQ(physics.OverlapBox({0.52f, 0, 0}, {0.035f, 0.025f, 0.035f}, Quat(1, 0, 0, 0), results), 1u);
  // The Crate's face is at x = 0.5. This box starts at 0.56 - 0.035 = 0.525 and misses, while the
  // one before started at 0.485 and touched; a query that padded its shapes by 0.025 or more would
  // fail here.
  EXPECT_EQ(physics.OverlapBox({0.56f, 0, 0}, {0.035f, 0.025f, 0.035f}, Quat(1, 0, 0, 0), results), 0u);
}

TEST_F(QueryTest, ResultsAreReplacedAndKeepTheirStorage) {
  // Finds all five colliders, so the single result of the next query fits in the storage already
  // there.
  physics.OverlapSphere({3.5f, 0, 0}, 4, results);
  const Collider* const* storage = results.data();
  const std::size_t capacity = results.capacity();
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.2f, results), 1u);
  // A caller can keep one vector for its queries and avoid allocating again once it has grown.
  EXPECT_EQ(results.data(), storage);
  EXPECT_EQ(results.capacity(), capacity);
  EXPECT_THAT(Names(), ElementsAre("Crate"));
}

TEST_F(QueryTest, NewCollidersAreFoundAtOnceButMovesWaitForTheStepOrASync) {
  Box("Late", {0, 5, 0});
  // The comma operator runs the query first and then passes on Names(), which reads the results
  // just filled.
  EXPECT_THAT((physics.OverlapSphere({0, 5, 0}, 0.1f, results), Names()), ElementsAre("Late"));
  world.Find("Crate")->GetTransform().SetPosition({0, 10, 0});
  // The transform has changed, but the query still works with the position of the last step.
  EXPECT_THAT((physics.OverlapSphere({0, 10, 0}, 0.1f, results), Names()), IsEmpty());
  physics.SyncTransforms();
  EXPECT_THAT((physics.OverlapSphere({0, 10, 0}, 0.1f, results), Names()), ElementsAre("Crate"));
}

TEST_F(QueryTest, InactiveAndDisabledCollidersAreNotFound) {
  world.Find("Crate")->SetActive(false);
  // Disabling one part leaves the rest of the body in place, so Body is still expected below.
  world.Find("Car/Bonnet")->GetComponent<Collider>()->SetEnabled(false);
  physics.OverlapSphere({3.5f, 0, 0}, 4.0f, results);
  // Sensor is a trigger, so a query without a trigger setting includes triggers.
  EXPECT_THAT(Names(), ElementsAre("Sensor", "Pillar", "Body"));
}

TEST_F(QueryTest, RaycastStopsAtTheNearestColliderTheQueryAccepts) {
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({-3, 0, 0}, {1, 0, 0}, 100, hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Crate");
  // From x = -3 to the Crate's near face at -0.5 is 2.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

  // The mask lets the ray pass through the Crate in front and stop at the first collider on the
  // Target layer.
  ASSERT_TRUE(physics.Raycast({-3, 0, 0}, {1, 0, 0}, 100, hit, world.Layers().Mask({"Target"})));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Sensor");
  ASSERT_TRUE(physics.Raycast({-3, 0, 0}, {1, 0, 0}, 100, hit, world.Layers().Mask({"Target"}),
                              QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Bonnet");
  // A length of 2.4 ends 0.1 short of the Crate.
  EXPECT_FALSE(physics.Raycast({-3, 0, 0}, {1, 0, 0}, 2.4f, hit));
  EXPECT_FALSE(physics.Raycast({-3, 0, 0}, {-1, 0, 0}, 100, hit));
}

TEST_F(QueryTest, RayStartingInsideAColliderSeesOnlyWhatLiesBeyond) {
  RaycastHit hit;
  // The ray starts at the centre of the Crate, which is therefore not reported; the Sensor comes
  // next but is skipped as a trigger.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100, hit, AllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "Pillar");
}

}  // namespace
}  // namespace sa
