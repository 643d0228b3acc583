/*
 * Checks the other vehicles of the road: trucks that creep up to a car and set off their load,
 * civilian cars that sway beside the road, and background traffic. Trucks, civilian cars and
 * movers are set off by Setting, except a mover that starts by itself when enabled. The tests then
 * compare positions after a known time with speed times time. A blast moves cars and passengers
 * under Road, so objects are looked up by their stage path before it and under Road after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "targets/BoomTruckController.h"
#include "targets/CarMoveController.h"
#include "targets/DrivePeople.h"
#include "targets/RideTargetController.h"
#include "targets/vehicles/VehiclesFixture.h"

namespace sa::test {
namespace {

// Each truck carries a child named Load whose goneOff counter tells how often it was set off, so
// contact can be checked without a real blast.
class TruckTest : public VehiclesFixture {
 protected:
  void SetUp() override { Play("Trucks", false); }
  BoomTruckController& Truck(const std::string& name) { return At<BoomTruckController>("Cars/" + name); }
  RecordingLoad& Load(const std::string& name) { return At<RecordingLoad>("Cars/" + name + "/Load"); }
};

TEST_F(TruckTest, DrivesInThenCreepsOnAtHalfAUnitPerSecond) {
  BoomTruckController& truck = Truck("TruckA");
  // A truck needs no rider to drive in: the null rider leaves the seat empty and the entry still
  // runs.
  truck.Setting(nullptr, false);
  Seconds(1.5f);
  EXPECT_NEAR(truck.GetTransform().Position().x, -6, 1e-3f) << "drove in straight to its stop";
  Seconds(2);
  // 2 s at half a unit a second bring it 1 unit on from x = -6. Contact comes at x = -4, so the
  // load must still be untouched.
  EXPECT_NEAR(truck.GetTransform().Position().x, -5, 0.02f) << "then rolls on along its right axis";
  EXPECT_NEAR(truck.GetTransform().Position().z, 10, 1e-4f);
  EXPECT_EQ(Load("TruckA").goneOff, 0) << "not yet at the car";
}

// The two checks lie on either side of the contact at 5.5 s: after 5.3 s the truck is at x = -4.1,
// after 5.8 s at -3.85.
TEST_F(TruckTest, MeetingAnEnemyCarSetsOffItsLoadOnce) {
  BoomTruckController& truck = Truck("TruckA");
  truck.Setting(nullptr, false);
  // Stop at x = -6, then 2 units to touch the car standing at x = -2: 1.5 s + 4 s.
  Seconds(5.3f);
  EXPECT_EQ(Load("TruckA").goneOff, 0);
  Seconds(0.5f);
  EXPECT_EQ(Load("TruckA").goneOff, 1) << "set off on contact";
  Seconds(2);
  EXPECT_EQ(Load("TruckA").goneOff, 1) << "once per meeting";
  EXPECT_EQ(Load("TruckB").goneOff, 0) << "the other truck is not involved";
}

TEST_F(TruckTest, MeetingACivilianCarBlowsItUpWithItsPassengers) {
  BoomTruckController& truck = Truck("TruckB");
  // Fetched before the blast, which takes the car from its place in the stage and puts it under
  // Road.
  auto& civilian = At<DrivePeople>("Civilian");
  truck.Setting(nullptr, false);
  Seconds(6);
  EXPECT_EQ(truck.peoples.Get(), &civilian) << "it remembers the civilian car it touched";
  GameObject& road = Object("Road");
  EXPECT_EQ(civilian.GetGameObject().Parent(), &road);
  ASSERT_NE(road.FindChild("P1"), nullptr) << "the passenger is on the road too";
  EXPECT_EQ(Load("TruckB").goneOff, 1) << "a civilian car is a car as well: the load goes off";
}

// Civilian cars stand at the top of the Civilians stage, so they are looked up by bare name,
// without a Cars prefix.
class CivilianCarTest : public VehiclesFixture {
 protected:
  void SetUp() override { Play("Civilians", false); }
  DrivePeople& Civilian(const std::string& name) { return At<DrivePeople>(name); }
};

// One car's sway. The test derives the time of a leg from these values, distance from stop to
// swayEnd over speed: for Designed 3 units at 2 a second, or 1.5 s.
struct SwayCase {
  const char* car;
  Vec3 stop;     ///< where it drives in to
  Vec3 swayEnd;  ///< the far end of its sway
  float speed;   ///< of the sway, units per second
};

class SwayTest : public CivilianCarTest, public ::testing::WithParamInterface<SwayCase> {};

TEST_P(SwayTest, DrivesInThenSwaysToItsEndAndBack) {
  const SwayCase& c = GetParam();
  DrivePeople& car = Civilian(c.car);
  const Transform& body = car.GetTransform();
  const Vec3 start = body.Position();
  car.Setting();
  // 45 of the entry's 90 frames, so the car must be exactly half way.
  Frames(45);
  EXPECT_LT(Distance(body.Position(), (start + c.stop) / 2.0f), 1e-3f) << "linear, 1.5 s";
  Frames(45);
  EXPECT_LT(Distance(body.Position(), c.stop), 1e-3f);
  const float length = Distance(c.swayEnd, c.stop);
  Seconds(length / c.speed);
  EXPECT_LT(Distance(body.Position(), c.swayEnd), 0.05f) << "reached the end of its sway";
  Seconds(length / c.speed);
  EXPECT_LT(Distance(body.Position(), c.stop), 0.05f) << "and came back";
  // Half of a third leg. A sway that ended after one round trip would leave the car at its stop,
  // at least half a unit from this point.
  Seconds(length / c.speed / 2);
  EXPECT_LT(Distance(body.Position(), (c.stop + c.swayEnd) / 2.0f), 0.05f) << "and goes on for ever";
}

INSTANTIATE_TEST_SUITE_P(Sways, SwayTest,
                         ::testing::Values(
                             // movingPoint and xRnage left at zero: one unit along its right axis.
                             SwayCase{"Sway", {0, 0, 10}, {1, 0, 10}, 1},
                             SwayCase{"Designed", {0, 0, 14}, {0, 0, 17}, 2},
                             // Turned a quarter: its right axis is world -z.
                             SwayCase{"Turned", {-4, 0, 18}, {-4, 0, 16}, 1}),
                         [](const auto& info) { return std::string(info.param.car); });

// Waits twice the 1.5 s of an entry, so a drive in started by mistake would be seen.
TEST_F(CivilianCarTest, OnlyADirectCarDrivesInWhenSetOff) {
  DrivePeople& car = Civilian("Parked");
  const Vec3 at = car.GetTransform().Position();
  car.Setting();
  Seconds(3);
  EXPECT_LT(Distance(car.GetTransform().Position(), at), 1e-5f);
}

TEST_F(CivilianCarTest, GoingForwardStopsTheSwayAndDrivesOffAtFiveUnitsPerSecond) {
  DrivePeople& car = Civilian("Sway");
  car.Setting();
  // The car is now half a second into its sway, and thus moving when it is told to go.
  Seconds(2);
  const Vec3 from = car.GetTransform().Position();
  car.GoForward();
  Seconds(2);
  // 2 s at 5 units a second use up the whole wait, so there is no delay as with an enemy car. The
  // sway runs along x too, so one left running would spoil this distance.
  EXPECT_NEAR(car.GetTransform().Position().x - from.x, 10, 0.05f);
  EXPECT_NEAR(car.GetTransform().Position().z, from.z, 1e-4f);
}

// Its passengers must never be hit, so the autoplayer asks the car where it will carry them.
TEST_F(CivilianCarTest, ACivilianCarForetellsItsDriveInSwayAndDriveOff) {
  DrivePeople& car = Civilian("Sway");
  EXPECT_FALSE(car.IsMoving()) << "not set off";
  car.Setting();
  // The phases follow one another on one clock, without a retry. The first is asked at 0.2 s. The
  // second is asked at 2 s and checked at 3 s, past the turn at the far end at 2.5 s. The third is
  // asked at 5 s and checked at 6.5 s, past the turn at the near end at 5.5 s.
  const struct {
    const char* phase;
    float waitSeconds;
    float secondsAhead;
  } phases[] = {{"driving in", 0.2f, 0.8f}, {"into the sway", 1.0f, 1.0f}, {"swaying", 2.0f, 1.5f}};
  for (const auto& p : phases) {
    SCOPED_TRACE(p.phase);
    Seconds(p.waitSeconds);
    ASSERT_TRUE(car.IsMoving());
    const Vec3 then = car.PositionAfter(p.secondsAhead);
    Seconds(p.secondsAhead);
    EXPECT_LT(Distance(then, car.GetTransform().Position()), 0.05f);
  }
  car.GoForward();
  // Lets the drive off run for a frame before the car is asked.
  Frames(1);
  const Vec3 then = car.PositionAfter(1);
  Seconds(1);
  EXPECT_LT(Distance(then, car.GetTransform().Position()), 0.05f) << "driving off";
}

TEST_F(CivilianCarTest, ABlownUpCarAndEachOfItsThreePassengersEndUnderTheRoad) {
  DrivePeople& car = Civilian("Sway");
  car.Setting();
  Seconds(2);
  // The world position, taken while P2 still sits in the car, because its parent will change.
  const Vec3 passengerAt = Object("Sway/Passengers/P2").GetTransform().Position();
  car.BoomCar();
  GameObject& road = Object("Road");
  EXPECT_EQ(car.GetGameObject().Parent(), &road);
  for (const char* name : {"P1", "P2", "P3"}) {
    SCOPED_TRACE(name);
    GameObject* passenger = road.FindChild(name);
    ASSERT_NE(passenger, nullptr);
    // Checked by parent, so a passenger who came along as a child of the blown-up car would not
    // pass.
    EXPECT_EQ(passenger->Parent(), &road);
  }
  EXPECT_LT(Distance(road.FindChild("P2")->GetTransform().Position(), passengerAt), 1e-4f) << "where it sat";
  const Vec3 at = car.GetTransform().Position();
  Seconds(1);
  EXPECT_LT(Distance(car.GetTransform().Position(), at), 1e-5f) << "the sway stopped";
}

TEST_F(CivilianCarTest, ARetryPutsACivilianCarBackWhereItWasDesigned) {
  DrivePeople& car = Civilian("Designed");
  const Vec3 designed = car.GetTransform().LocalPosition();
  car.Setting();
  // Designed is half a second into its sway by now, 1 unit from its stop, so the retry has a
  // running movement to end.
  Seconds(2);
  Stages().ReTry();
  Frames(1);
  EXPECT_LT(Distance(car.GetTransform().LocalPosition(), designed), 1e-5f);
  Seconds(1);
  EXPECT_LT(Distance(car.GetTransform().LocalPosition(), designed), 1e-5f) << "no sway left running";
}

// Uses the same Civilians stage, where the background cars stand under Traffic.
class TrafficTest : public CivilianCarTest {
 protected:
  CarMoveController& Mover(const std::string& name) { return At<CarMoveController>("Traffic/" + name); }
};

// Three settings are compared: Bus starts by itself, ToPoint starts when Setting is called, and
// Idle stays put even then.
TEST_F(TrafficTest, BackgroundTrafficDrivesForwardAsItsSettingsSay) {
  CarMoveController& bus = Mover("Bus");
  CarMoveController& toPoint = Mover("ToPoint");
  CarMoveController& idle = Mover("Idle");
  const Vec3 pointFrom = toPoint.GetTransform().Position();
  const Vec3 idleFrom = idle.GetTransform().Position();
  Seconds(1);
  // Turned a quarter, the bus's right axis is world -z: 10 units per second along it.
  EXPECT_NEAR(bus.GetTransform().Position().z, 30 - 10, 0.2f)
      << "an automatic Direct car sets off when enabled";
  EXPECT_LT(Distance(toPoint.GetTransform().Position(), pointFrom), 1e-5f) << "waits for a script";
  toPoint.Setting();
  idle.Setting();
  Seconds(1.5f);
  EXPECT_LT(Distance(toPoint.GetTransform().Position(), {5, 0, 40}), 1e-3f) << "to its point in 1.5 s";
  EXPECT_LT(Distance(idle.GetTransform().Position(), idleFrom), 1e-5f) << "only Direct cars set off";

  toPoint.JustForward();
  Seconds(1);
  // From x = 5, 1 s at 10 units a second gives 15. The tolerance of 0.2 is just over one frame's
  // drive, 10 / 60 or 0.17.
  EXPECT_NEAR(toPoint.GetTransform().Position().x, 15, 0.2f) << "straight on from where it stood";
}

TEST_F(TrafficTest, ARetryPutsTrafficBackAndSetsTheAutomaticCarOffAgain) {
  CarMoveController& bus = Mover("Bus");
  Seconds(2);
  Stages().ReTry();
  Frames(1);
  // The bus sets off again at once, so it may already be one frame's drive, 0.17 units, away from
  // its start.
  EXPECT_NEAR(bus.GetTransform().Position().z, 30, 0.2f) << "back at its start";
  Seconds(1);
  EXPECT_NEAR(bus.GetTransform().Position().z, 20, 0.3f) << "and off again";
}

// Plays a stage with a working drum and armed riders in place of the recording load, to check the
// whole chain from contact to deaths.
class RealTruckTest : public VehiclesFixture {};

TEST_F(RealTruckTest, TheTrucksDrumBlowsUpTheCarItMeetsAndKillsBothRiders) {
  Play("RealTruck");
  auto& sedan = At<CarController>("Cars/Sedan");
  auto& truck = At<BoomTruckController>("Cars/Truck");
  auto& driver = At<RideTargetController>("Group1/Driver");
  auto& loader = At<RideTargetController>("Group1/Loader");
  ASSERT_EQ(driver.car.Get(), &sedan);
  ASSERT_EQ(loader.car.Get(), &truck) << "armed, each rider took the next car";
  // Taken after both riders are armed and before the truck arrives, so the difference below counts
  // only the deaths from the blast.
  const int living = Targets().targetCount;
  // Runs until the drum has been used, for at most 1200 frames or 20 s, so a truck that misses the
  // car fails the test and does not hang it.
  ASSERT_TRUE(RunFramesUntil(
      engine, [&] { return truck.interaction->isUse; }, 60 * 20))
      << "the truck never met the car";
  EXPECT_TRUE(sedan.isBoom) << "the blast blew the car up";
  EXPECT_EQ(sedan.GetGameObject().Parent(), &Object("Road"));
  EXPECT_TRUE(driver.isDie);
  EXPECT_TRUE(loader.isDie) << "the rider beside the drum dies too";
  // Two deaths take exactly two off the count, even though a rider's death and his car's blast can
  // each lead to the other.
  EXPECT_EQ(Targets().targetCount, living - 2) << "each counted once";
  EXPECT_FALSE(StageFailed());
}

}  // namespace
}  // namespace sa::test
