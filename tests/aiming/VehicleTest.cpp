#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "platform/base/Math.h"
#include "support/AgentFixture.h"

namespace sa::test {
namespace {

/// A stage script that keeps handing control back to the player, every frame.
class GameStateWriter : public Component {
 public:
  void Update() override { GameController::Instance()->state = PlayerState::Game; }
};

struct DriveCase {
  const char* name;
  bool alongX;
  bool holdsMove;  ///< the state stays `Move` whatever the script writes
};

class DriveTest : public AgentFixture, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveTest, FifteenUnitsAtSpeedFiveTakeThreeSeconds) {
  StartRange();
  Car().PlayerRide();
  engine.GetWorld().CreateObject("Script").AddComponent<GameStateWriter>();
  int arrivals = 0;
  const double start = GameTime();
  if (GetParam().alongX) {
    Car().Move(15.0f, 5, [&arrivals] { ++arrivals; });
    EXPECT_TRUE(Car().IsMoveRunning());
  } else {
    Car().Move(Vec3{15, 0, 0}, 5, [&arrivals] { ++arrivals; });
    EXPECT_FALSE(Car().IsMoveRunning());
  }
  EXPECT_EQ(Game().state, PlayerState::Move);
  EXPECT_TRUE(Car().meshFilter->ActiveSelf()) << "shown while driving";

  bool alwaysMove = true;
  auto drive = [&] {
    if (arrivals > 0) return false;
    alwaysMove = alwaysMove && Game().state == PlayerState::Move;
    return true;
  };
  FramesWhile([&] { return drive() && GameTime() - start < 1.5 - 1e-6; });
  EXPECT_NEAR(glm::distance(Car().GetTransform().Position(), Vec3{7.5f, 0, 0}), 0, 0.01f)
      << "5 units per second";
  FramesWhile(drive);
  EXPECT_EQ(alwaysMove, GetParam().holdsMove);
  EXPECT_NEAR(GameTime() - start, 3.0, 1.0 / 60 + 1e-4);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(Car().GetTransform().Position().x, 15, 1e-4f);
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_FALSE(Car().IsMoveRunning());
  EXPECT_EQ(Player().GetGameObject().Parent(), &Car().GetGameObject()) << "the agent rode along";
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveTest,
                         ::testing::Values(DriveCase{"AlongX", true, true},
                                           DriveCase{"ToPosition", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeatCase {
  const char* name;
  CarType car;
  Vec3 seat;
};

class RideTest : public AgentFixture, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(RideTest, RidingSeatsTheAgentInTheBodyInUse) {
  StartRange();
  PlayerCarController& car = Car();
  EXPECT_FALSE(car.meshFilter->ActiveSelf()) << "hidden until the agent rides";
  car.ChangeCar(GetParam().car);
  EXPECT_EQ(car.carType, GetParam().car);
  car.PlayerRide();
  EXPECT_TRUE(car.meshFilter->ActiveSelf());
  EXPECT_EQ(car.bus->ActiveSelf(), GetParam().car == CarType::Bus);
  EXPECT_EQ(car.defaultCar->ActiveSelf(), GetParam().car == CarType::Default);
  EXPECT_EQ(Player().GetGameObject().Parent(), &car.GetGameObject());
  EXPECT_TRUE(math::ApproxEqual(Player().GetTransform().LocalPosition(), GetParam().seat));
  EXPECT_TRUE(Player().GetGameObject().IsActiveInHierarchy());

  car.OffCar();
  EXPECT_FALSE(car.meshFilter->ActiveSelf());
  EXPECT_TRUE(Player().GetGameObject().IsActiveInHierarchy()) << "hiding the body leaves the agent alone";
}

INSTANTIATE_TEST_SUITE_P(Bodies, RideTest,
                         ::testing::Values(SeatCase{"Car", CarType::Default,
                                                    PlayerCarController::DefaultSeat},
                                           SeatCase{"Bus", CarType::Bus, PlayerCarController::BusSeat}),
                         [](const auto& info) { return std::string(info.param.name); });

class StageSetUpTest : public AgentFixture {};

TEST_F(StageSetUpTest, SettingUpAStageStopsTheDriveHoldAndTakesTheAgentOutOfTheVehicle) {
  StartRange();
  Car().ChangeCar(CarType::Bus);
  Car().PlayerRide();
  Car().Move(30.0f, 5, {});
  Seconds(0.5f);
  ASSERT_TRUE(Car().IsMoveRunning());
  Stages().ReTry();
  EXPECT_FALSE(Car().IsMoveRunning()) << "retry stops the hold";
  Stages().EndStage();
  EXPECT_FALSE(Car().IsMoveRunning());
  EXPECT_FALSE(Car().meshFilter->ActiveSelf());
  EXPECT_EQ(Car().carType, CarType::Default);
  EXPECT_EQ(Player().GetGameObject().Parent(), nullptr);
}

}  // namespace
}  // namespace sa::test
