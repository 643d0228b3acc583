/*
 * Checks the player's vehicle and the road that scrolls past it. The car is driven by distance or
 * to a position, seats the agent as its child, and has to let go of both the drive and the agent
 * when a stage is set up again. The road tests run tweens on bare strips and compare local X with
 * speed times game time. Timing is measured in game time and frames, so tolerances are about one
 * 1/60 s frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "aiming/RoadScroll.h"
#include "core/GameController.h"
#include "core/Utility.h"
#include "platform/base/Math.h"
#include "platform/engine/Engine.h"
#include "support/AgentFixture.h"

namespace sa::test {
namespace {

/// A stage script that keeps handing control back to the player, every frame.
class GameStateWriter : public Component {
 public:
  // Writes the shared state on every frame, so `Move` survives a drive only if the car keeps
  // writing it back.
  void Update() override { GameController::Instance()->state = PlayerState::Game; }
};

struct DriveCase {
  const char* name;
  // Picks the `Move` overload: a distance along X, or a target position.
  bool alongX;
  bool holdsMove;  ///< the state stays `Move` whatever the script writes
};

class DriveTest : public AgentFixture, public ::testing::WithParamInterface<DriveCase> {};

// Both overloads cover 15 units at 5 units per second, so they must arrive after 15 / 5 = 3 s and
// differ only in whether they hold the state.
TEST_P(DriveTest, FifteenUnitsAtSpeedFiveTakeThreeSeconds) {
  StartRange();
  Car().PlayerRide();
  engine.GetWorld().CreateObject("Script").AddComponent<GameStateWriter>();
  // Counts calls instead of setting a flag, so a callback that runs twice is caught.
  int arrivals = 0;
  const double start = GameTime();
  if (GetParam().alongX) {
    Car().Move(15.0f, 5, [&arrivals] { ++arrivals; });
    // Reports the state hold, not the motion: the drive to a position moves the car as well but
    // leaves this false.
    EXPECT_TRUE(Car().IsMoveRunning());
  } else {
    Car().Move(Vec3{15, 0, 0}, 5, [&arrivals] { ++arrivals; });
    EXPECT_FALSE(Car().IsMoveRunning());
  }
  EXPECT_EQ(Game().state, PlayerState::Move);
  EXPECT_TRUE(Car().meshFilter->ActiveSelf()) << "shown while driving";

  bool alwaysMove = true;
  // Stops before it looks at the state once the car has arrived, because the state is meant to
  // leave `Move` then and would spoil `alwaysMove`.
  auto drive = [&] {
    if (arrivals > 0) return false;
    alwaysMove = alwaysMove && Game().state == PlayerState::Move;
    return true;
  };
  // Half way, at 1.5 s, the car should be at 5 * 1.5 = 7.5. The small margin keeps rounding in the
  // summed frame times from adding one more frame.
  FramesWhile([&] { return drive() && GameTime() - start < 1.5 - 1e-6; });
  EXPECT_NEAR(glm::distance(Car().GetTransform().Position(), Vec3{7.5f, 0, 0}), 0, 0.01f)
      << "5 units per second";
  FramesWhile(drive);
  EXPECT_EQ(alwaysMove, GetParam().holdsMove);
  // Arrival is noticed on a frame boundary, so it may be up to one frame off.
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
  // The body is chosen before the ride because the seat position depends on it.
  car.ChangeCar(GetParam().car);
  EXPECT_EQ(car.carType, GetParam().car);
  car.PlayerRide();
  EXPECT_TRUE(car.meshFilter->ActiveSelf());
  EXPECT_EQ(car.bus->ActiveSelf(), GetParam().car == CarType::Bus);
  EXPECT_EQ(car.defaultCar->ActiveSelf(), GetParam().car == CarType::Default);
  EXPECT_EQ(Player().GetGameObject().Parent(), &car.GetGameObject());
  // The seat is relative to the car, which is the agent's parent by now.
  EXPECT_TRUE(math::ApproxEqual(Player().GetTransform().LocalPosition(), GetParam().seat));
  EXPECT_TRUE(Player().GetGameObject().IsActiveInHierarchy());

  // The agent hangs under the car object itself, not under `meshFilter`, so switching the body off
  // does not reach it.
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
  // The bus is not the default body, so the return to `CarType::Default` below shows a real reset.
  Car().ChangeCar(CarType::Bus);
  Car().PlayerRide();
  // 30 units at 5 per second take 6 s, so half a second later the drive is still well under way.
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

/// The road strip's scroll: a road loop, a road once, a stop and a reset, each on a fresh strip
/// that may start part way along.
struct ScrollCase {
  const char* name;
  float startX;    ///< local X the strip is at when the scroll starts
  bool loop;       ///< a road loop (else a road once)
  double seconds;  ///< game seconds to run
  float expectX;   ///< local X then
  bool playing;    ///< still tweening then
};

class RoadScrollTest : public AgentFixture, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  Transform& Strip(float x) {
    Transform& strip = engine.GetWorld().CreateObject("Road").GetTransform();
    // Y and Z are not zero, so a scroll that wrote the whole position would be seen.
    strip.SetLocalPosition({x, 1.5f, 8});
    return strip;
  }
  bool Tweening(const Transform& strip) { return engine.Tweens().IsTweening(strip); }
};

constexpr float Speed = Utility::roadSpeed;

TEST_P(RoadScrollTest, ScrollsAlongLocalXAtTheRoadSpeed) {
  const ScrollCase& c = GetParam();
  StartRange();
  Transform& strip = Strip(c.startX);
  if (c.loop) {
    RoadScroll::Loop(strip);
  } else {
    RoadScroll::Once(strip);
  }
  Seconds(static_cast<float>(c.seconds));
  // A frame moves the strip about 7 / 60 = 0.12 units, so this tolerance is tighter than one frame
  // of error.
  EXPECT_NEAR(strip.LocalPosition().x, c.expectX, 0.05f);
  EXPECT_NEAR(strip.LocalPosition().y, 1.5f, 1e-5f) << "only X moves";
  EXPECT_NEAR(strip.LocalPosition().z, 8, 1e-5f);
  EXPECT_EQ(Tweening(strip), c.playing);
}

// The loop's end is fixed but its restart point is not. From -50 the strip has 100 units to go to
// -150, jumps back to -50, and a second later is at -57. The single road runs 5 s past the time
// 200 units take, so its tween must be over.
INSTANTIATE_TEST_SUITE_P(
    Scrolls, RoadScrollTest,
    ::testing::Values(ScrollCase{"LoopPartWay", 0, true, 10, -10 * Speed, true},
                      // 150 units take 150 / 7 s; a second later the loop is 7 units into its repeat.
                      ScrollCase{"LoopRestartsFromItsStart", 0, true, 150 / Speed + 1, -Speed, true},
                      ScrollCase{"LoopFromWhereItIs", -50, true, 100 / Speed + 1, -50 - Speed, true},
                      ScrollCase{"OnceStopsAtItsEnd", 0, false, 200 / Speed + 5, RoadScroll::OnceEnd, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Borrows `Strip` and `Tweening` only. Its test is a plain `TEST_F` with no parameter, so it must
// not call `GetParam`.
class RoadStopTest : public RoadScrollTest {};

TEST_F(RoadStopTest, AStopLeavesTheRoadWhereItIsAndAResetPutsItBack) {
  StartRange();
  // Two equal strips run side by side, so stop and reset are compared after the same 4 s of
  // scrolling.
  Transform& stopped = Strip(0);
  Transform& reset = Strip(0);
  RoadScroll::Loop(stopped);
  RoadScroll::Loop(reset);
  Seconds(4);
  RoadScroll::Stop(stopped);
  RoadScroll::Reset(reset);
  EXPECT_FALSE(Tweening(stopped));
  EXPECT_FALSE(Tweening(reset));
  const float stoppedAt = stopped.LocalPosition().x;
  EXPECT_NEAR(stoppedAt, -4 * Speed, 0.05f);
  // A reset clears the whole local position, including the 1.5 and 8 that `Strip` gave Y and Z.
  EXPECT_TRUE(math::ApproxEqual(reset.LocalPosition(), Vec3{0, 0, 0})) << "back at the strip's start";
  Seconds(2);
  EXPECT_NEAR(stopped.LocalPosition().x, stoppedAt, 1e-5f) << "stopped where it was, not reset";
  EXPECT_TRUE(math::ApproxEqual(reset.LocalPosition(), Vec3{0, 0, 0})) << "its loop is gone";

  // A loop starts from the strip's present position, so this also shows that the reset left
  // nothing of the old one behind.
  RoadScroll::Loop(reset);
  Seconds(1);
  EXPECT_NEAR(reset.LocalPosition().x, -Speed, 0.05f) << "the next loop scrolls from the start";
}

}  // namespace
}  // namespace sa::test
