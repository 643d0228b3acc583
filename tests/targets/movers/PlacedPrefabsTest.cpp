#include <gtest/gtest.h>

#include "MoversFixture.h"
#include "targets/CarController.h"
#include "targets/FireDieController.h"
#include "targets/RideTargetController.h"

namespace sa::test {
namespace {

using PlacedPrefabsTest = MoversFixture;

// The riding target and the dying gunman as a stage places them: from their prefabs, the rider
// with the parked car prefab in the stage's car holder, the gunman outside every group.
TEST_F(PlacedPrefabsTest, ARidingTargetTakesItsParkedCarAndADyingGunmanFiresHisVolley) {
  Play("PlacedRiderAndGunman");
  auto& rider = At<RideTargetController>("Group1/Rider");
  auto& car = At<CarController>("Cars/Car");
  EXPECT_EQ(rider.car.Get(), &car);
  EXPECT_EQ(car.target.Get(), &rider.GetGameObject());
  EXPECT_EQ(car.inType, InType::Back) << "parked: it does not drive in";
  EXPECT_EQ(car.targetPosition.Get(), CurrentStage().GetGameObject().FindChild("Cars/Car/Seat1"));
  EXPECT_EQ(Targets().targetCount, 1) << "the gunman is a prop, never counted";

  auto& gunman = At<FireDieController>("Gunman");
  gunman.OnInteraction();
  EXPECT_EQ(InUse("DieManBullet"), gunman.count);
  EXPECT_TRUE(Ragdolled(*gunman.ragdoll));

  rider.Death();
  EXPECT_EQ(rider.GetGameObject().Parent(), CurrentStage().road.Get()) << "left on the road";
  EXPECT_EQ(car.dieCount, 1) << "and the car ordered out";
}

}  // namespace
}  // namespace sa::test
