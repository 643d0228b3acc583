/*
 * Loads the game scene, puts the agent on the vehicle and checks that only the chosen body is
 * visible and that the agent sits on its seat. LoadGame() must come first, because the vehicle and
 * agent are then fetched through their singletons. Each case swaps which body is expected to be
 * shown and which hidden.
 */
#include <gtest/gtest.h>

#include <vector>

#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "platform/render/components/MeshRenderer.h"
#include "support/GameFixture.h"

namespace sa::test {
namespace {

/// The agent's vehicle as the real game scene builds it.
class PlayerVehicleSceneTest : public GameFixture {
 protected:
  // The test expects 0 for the body not in use, so the count relies on the search leaving out the
  // meshes of inactive objects.
  static int ShownMeshes(const GameObject& body) {
    std::vector<render::MeshRenderer*> meshes;
    body.GetComponentsInChildren(meshes);
    return static_cast<int>(meshes.size());
  }
};

struct BodyCase {
  const char* name;
  CarType car;
  Vec3 seat;
};

class PlayerVehicleBodyTest : public PlayerVehicleSceneTest,
                              public ::testing::WithParamInterface<BodyCase> {};

TEST_P(PlayerVehicleBodyTest, RidingShowsTheBodyInUseWithTheAgentOnItsSeat) {
  const BodyCase& c = GetParam();
  LoadGame();
  PlayerCarController& car = *PlayerCarController::Instance();
  ASSERT_TRUE(car.meshFilter) << "the scene gives the vehicle its body holder";
  ASSERT_TRUE(car.defaultCar);
  ASSERT_TRUE(car.bus);
  EXPECT_FALSE(car.meshFilter->IsActiveInHierarchy()) << "hidden on a foot stage";

  // The body is chosen before the ride starts, so the checks below see the result of both calls
  // together.
  car.ChangeCar(c.car);
  car.PlayerRide();
  const GameObject& shown = c.car == CarType::Bus ? *car.bus : *car.defaultCar;
  const GameObject& hidden = c.car == CarType::Bus ? *car.defaultCar : *car.bus;
  EXPECT_TRUE(shown.IsActiveInHierarchy());
  EXPECT_FALSE(hidden.IsActiveInHierarchy());
  EXPECT_GT(ShownMeshes(shown), 10) << "a body one can see, not an empty holder";
  EXPECT_EQ(ShownMeshes(hidden), 0) << "the other body is not drawn";

  const PlayerController& agent = *PlayerController::Instance();
  EXPECT_TRUE(math::ApproxEqual(agent.GetTransform().LocalPosition(), c.seat));
  // The body's own seat marker is where the code seats the agent, so the two cannot drift apart.
  const GameObject* marker = shown.FindChild("Seat");
  ASSERT_NE(marker, nullptr);
  // World positions are compared because the marker and the agent need not share a parent, which
  // would make their local positions incomparable.
  EXPECT_LT(glm::distance(marker->GetTransform().Position(), agent.GetTransform().Position()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, PlayerVehicleBodyTest,
                         ::testing::Values(BodyCase{"Car", CarType::Default,
                                                    PlayerCarController::DefaultSeat},
                                           BodyCase{"Bus", CarType::Bus, PlayerCarController::BusSeat}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa::test
