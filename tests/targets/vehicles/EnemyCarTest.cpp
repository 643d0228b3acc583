/*
 * Checks the life of an enemy car: handed out by its manager, given riders, driven in, left
 * idling, then ordered out, blown up or put back by a retry. Setting seats a rider and starts the
 * entry, GetOut reports a rider's death and starts the drive off once no rider is left, and
 * BoomCar ends both drives. Riders are either glued to a seat frame by frame or made children of
 * the car. Most timings rest on a 1.5 s entry and a half-second delay before leaving, counted at
 * 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>

#include "targets/CarController.h"
#include "targets/MonsterCarManager.h"
#include "targets/RideTargetController.h"
#include "targets/vehicles/VehiclesFixture.h"

namespace sa::test {
namespace {

// Starts every test on the CarEntries stage, with cars under Cars and loose riders under Riders,
// so a test seats riders by hand through Setting.
class EnemyCarTest : public VehiclesFixture {
 protected:
  void SetUp() override { Play("CarEntries", false); }
  CarController& Car(const std::string& name) { return At<CarController>("Cars/" + name); }
  MonsterCarManager& Manager() { return At<MonsterCarManager>("Cars"); }
  // Riders are numbered from 1, to match their names in the stage.
  Transform& Rider(int n) { return Object("Riders/Rider" + std::to_string(n)).GetTransform(); }
  // Gives the seat's world position at the moment of the call, so it must be asked again after the
  // car has moved. Any n other than 1 means the second seat.
  Vec3 Seat(CarController& car, int n) {
    return (n == 1 ? car.targetPosition : car.targetPosition2)->GetTransform().Position();
  }
};

TEST_F(EnemyCarTest, TheManagerHandsATwoSeatCarOutTwiceThenEachCarOnceThenNone) {
  MonsterCarManager& cars = Manager();
  // The order of this list is the order in which the manager must hand the cars out. TwoSeat
  // stands twice because it is given again for its second rider before the next car's turn.
  const char* const expected[] = {"TwoSeat", "TwoSeat", "Parked", "FromRight", "FromLeft", "BackOut"};
  for (const char* name : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cars.GetCarController(), &Car(name));
  }
  EXPECT_EQ(Car("TwoSeat").targetCount, 2) << "both of its riders were counted";
  EXPECT_EQ(cars.GetCarController(), nullptr) << "every car is out";
  EXPECT_EQ(cars.GetCarController(), nullptr) << "and stays out";

  Stages().ReTry();
  Frames(1);
  EXPECT_EQ(cars.GetCarController(), &Car("TwoSeat")) << "a retry hands the cars out from the first again";
}

TEST_F(EnemyCarTest, ATwoSeatCarCarriesBothRidersAndLeavesOnlyAfterTheSecondDies) {
  MonsterCarManager& cars = Manager();
  CarController* first = cars.GetCarController();
  ASSERT_NE(first, nullptr);
  // With false the rider keeps its parent and is moved to its seat frame by frame; with true, as
  // in the walking rider's test, it becomes a child of the car.
  first->Setting(&Rider(1), false);
  CarController* second = cars.GetCarController();
  ASSERT_EQ(second, first);
  second->Setting(&Rider(2), false);
  CarController& car = *first;
  Seconds(2);
  const Vec3 stop{0, 0, 12};
  // The entry ends at 1.5 s, so the car has shaken for about half a second at 0.1 units a second:
  // some 0.05 units, well within 0.3.
  ASSERT_LT(Distance(car.GetTransform().Position(), stop), 0.3f) << "drove in and idles by its stop";
  // The glue runs in the routine phase, before the frame's tweens shake the car a little on.
  const float glue = CarController::ShakeSpeed / 60 + 1e-4f;
  EXPECT_LT(Distance(Rider(1).Position(), Seat(car, 1)), glue) << "both riders sit in their seats";
  EXPECT_LT(Distance(Rider(2).Position(), Seat(car, 2)), glue);
  EXPECT_NE(Rider(1).Owner().Parent(), &car.GetGameObject())
      << "riders that keep their parent are glued, not adopted";

  // Stands for the first rider's death. The car counts it and stops its shake, but the glue has to
  // go on for the rider still alive.
  car.GetOut();
  EXPECT_FALSE(car.isGetout) << "one rider is still alive";
  const Vec3 parked = car.GetTransform().Position();
  Seconds(2);
  EXPECT_LT(Distance(car.GetTransform().Position(), parked), 1e-4f) << "it waits, shake stopped";
  EXPECT_LT(Distance(Rider(2).Position(), Seat(car, 2)), glue) << "the living rider stays seated";

  car.GetOut();
  EXPECT_TRUE(car.isGetout);
  Seconds(0.45f);
  EXPECT_LT(Distance(car.GetTransform().Position(), parked), 1e-4f) << "half a second before it sets off";
  // 1.5 s have now passed since the second GetOut. Less the half-second delay, that leaves 1 s of
  // driving, hence 5.5 units.
  Seconds(1.05f);
  // outType Direct: along its right axis (+x here) at 5.5 units per second.
  EXPECT_NEAR(car.GetTransform().Position().x - parked.x, 5.5f, 0.1f);
  EXPECT_NEAR(car.GetTransform().Position().z, parked.z, 1e-3f);
}

// The second Setting comes one frame into the entry. The swing from 30 to -7 degrees takes 72
// frames, about half a degree a frame on average, so a turn started again or run twice would miss
// the 0.1 degree tolerance.
TEST_F(EnemyCarTest, ASecondRiderSeatedAsTheCarTurnsInDoesNotDriveItInAgain) {
  CarController& car = Car("FromRight");
  car.Setting(&Rider(1), false);
  Frames(1);
  car.Setting(&Rider(2), false);
  EXPECT_EQ(car.target2.Get(), &Rider(2).Owner());
  Frames(71);  // 1.2 s after the first
  EXPECT_NEAR(Yaw(car.GetTransform()), -7, 0.1f) << "one turn, not two";
  Frames(18);
  EXPECT_NEAR(Yaw(car.GetTransform()), 0, 0.1f);
  EXPECT_LT(Distance(car.GetTransform().Position(), {-3, 0, 12}), 1e-3f)
      << "arrived on the first drive's time";
  // The glue ran before the last step of the drive, so it needs one more frame to catch up; after
  // that only one frame of shake separates rider and seat.
  Frames(1);
  const float glue = CarController::ShakeSpeed / 60 + 1e-4f;
  EXPECT_LT(Distance(Rider(2).Position(), Seat(car, 2)), glue) << "the second rider is seated all the same";
}

TEST_F(EnemyCarTest, ACarThatComesFromBehindSeatsItsRiderWithoutMoving) {
  CarController& car = Car("Parked");
  const Vec3 at = car.GetTransform().Position();
  car.Setting(&Rider(1), false);
  EXPECT_EQ(car.target.Get(), &Rider(1).Owner());
  Seconds(2);
  EXPECT_LT(Distance(car.GetTransform().Position(), at), 1e-5f) << "no entry move";
  EXPECT_NEAR(Yaw(car.GetTransform()), 0, 1e-3f);
  // The bound is tighter than for cars that drive in, since this one has no shake for the glue to
  // lag behind.
  EXPECT_LT(Distance(Rider(1).Position(), Seat(car, 1)), 1e-4f) << "the rider is seated all the same";
  EXPECT_FALSE(Object("Cars/Parked/Exhaust").ActiveSelf()) << "no arrival, no idling exhaust";
}

TEST_F(EnemyCarTest, AWalkingRiderIsPlacedOnceAndBecomesAChildOfTheCar) {
  CarController& car = Car("FromRight");
  Transform& rider = Rider(1);
  car.Setting(&rider, true);
  EXPECT_EQ(rider.Owner().Parent(), &car.GetGameObject());
  // No frame has run since Setting, so the call itself must put the rider in its seat.
  EXPECT_LT(Distance(rider.Position(), Seat(car, 1)), 1e-4f);
  Seconds(2);
  EXPECT_LT(Distance(rider.Position(), Seat(car, 1)), 1e-3f) << "carried in by the car";
}

// One car's entry in numbers. The swing goes past straight on the side opposite to the start, 30
// to -7 or -30 to 7; a car that comes in straight has 0 for both.
struct EntryCase {
  const char* car;
  float startYaw;  ///< degrees, as set when seated
  float swungYaw;  ///< 1.2 s later: 7 degrees past straight
  Vec3 stop;
};

// WithParamInterface adds only GetParam, so the fixture keeps a single path to the gtest base
// class through EnemyCarTest.
class EntryTest : public EnemyCarTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, TurnsSevenDegreesPastStraightAndSettlesWhileDrivingIn) {
  const EntryCase& c = GetParam();
  CarController& car = Car(c.car);
  const Transform& body = car.GetTransform();
  // Read before Setting starts the drive, as the later positions are measured from here.
  const Vec3 start = body.Position();
  car.Setting(&Rider(1), false);
  EXPECT_NEAR(Yaw(body), c.startYaw, 1e-3f);
  EXPECT_FALSE(Object(std::string("Cars/") + c.car + "/Exhaust").ActiveSelf());

  Frames(36);  // 0.6 s: half way through the turn, 0.4 of the drive
  // For FromRight this is (30 - 7) / 2 = 11.5 degrees.
  EXPECT_NEAR(Yaw(body), (c.startYaw + c.swungYaw) / 2, 0.1f);
  EXPECT_LT(Distance(body.Position(), start + (c.stop - start) * 0.4f), 1e-3f) << "linear";
  EXPECT_EQ(InUse(CarController::SmokeTrail), 1) << "a trail from the pool";
  // The trail is moved in the routine phase, before the frame's tweens move the car on: it is
  // at most one frame of the drive (and of the turn swinging the smoke point) behind.
  EXPECT_LT(Distance(car.trailParticle->GetTransform().Position(), car.smokePoint->GetTransform().Position()),
            0.1f)
      << "the trail follows the smoke point";

  Frames(36);  // 1.2 s
  EXPECT_NEAR(Yaw(body), c.swungYaw, 0.1f);
  Frames(6);  // 1.3 s: the settle starts
  EXPECT_NEAR(Yaw(body), c.swungYaw, 0.1f);
  Frames(12);  // 1.5 s
  EXPECT_NEAR(Yaw(body), 0, 0.1f);
  EXPECT_LT(Distance(body.Position(), c.stop), 1e-3f) << "arrived at its stop";
  // The exhaust is looked for one frame after the arrival, not in the same frame.
  Frames(1);
  EXPECT_TRUE(Object(std::string("Cars/") + c.car + "/Exhaust").ActiveSelf()) << "idling exhaust";

  // The idle shake: towards a quarter unit along its right axis at 0.1 units per second.
  Seconds(1);
  EXPECT_NEAR(Distance(body.Position(), c.stop), 0.1f, 0.02f);
  // The dot product adds the direction: together with the distance above, it shows that the shake
  // goes to the right and not to the left.
  EXPECT_NEAR(glm::dot(body.Position() - c.stop, body.Right()), 0.1f, 0.02f);
  EXPECT_NEAR(Yaw(body), 0, 0.1f) << "settled";

  // This ends about 7 s after seating and 5.5 s after the arrival.
  Seconds(4.5f);
  EXPECT_EQ(InUse(CarController::SmokeTrail), 0) << "the trail went back to its pool after 5 s";
}

// The car's name becomes the test's suffix, so it has to be unique in the list and made of
// letters, digits or underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Entries, EntryTest,
                         ::testing::Values(EntryCase{"FromRight", 30, -7, {-3, 0, 12}},
                                           EntryCase{"FromLeft", -30, 7, {3, 0, 16}},
                                           EntryCase{"TwoSeat", 0, 0, {0, 0, 12}}),
                         [](const auto& info) { return std::string(info.param.car); });

// One car's way out. The direction need not have length 1, since the test normalises it: {1, 0, 1}
// means halfway between right and forward.
struct DriveOffCase {
  const char* car;
  Vec3 direction;  ///< of the drive off, in the car's settled frame (right +x, forward +z)
  float speed;
};

class DriveOffTest : public EnemyCarTest, public ::testing::WithParamInterface<DriveOffCase> {};

TEST_P(DriveOffTest, LeavesByItsOutTypeHalfASecondAfterItsRiderDies) {
  const DriveOffCase& c = GetParam();
  CarController& car = Car(c.car);
  car.Setting(&Rider(1), false);
  Seconds(2);
  car.GetOut();
  EXPECT_TRUE(car.isGetout);
  EXPECT_FALSE(Object(std::string("Cars/") + c.car + "/Exhaust").ActiveSelf()) << "exhaust off";
  // Read after GetOut, which has stopped the shake, so the car must stay exactly here during the
  // delay.
  const Vec3 from = car.GetTransform().Position();
  Seconds(0.5f);
  EXPECT_LT(Distance(car.GetTransform().Position(), from), 1e-4f);
  Seconds(1);
  const Vec3 moved = car.GetTransform().Position() - from;
  EXPECT_NEAR(glm::length(moved), c.speed, 0.1f);
  EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(c.direction)), 0.999f);
  // At least one, not exactly one: 3.5 s after seating, the trail of the drive in may still be out
  // as well.
  EXPECT_GE(InUse(CarController::SmokeTrail), 1) << "smoke trails it";
  Frames(1);
  EXPECT_NE(Rider(1).Position(), Seat(car, 1)) << "the seat glue ended when it left";
}

// Covers a forward diagonal, a backward diagonal, straight right, and straight left at the higher
// speed of 10.5.
INSTANTIATE_TEST_SUITE_P(OutTypes, DriveOffTest,
                         ::testing::Values(DriveOffCase{"FromRight", {1, 0, 1}, 5.5f},
                                           DriveOffCase{"FromLeft", {1, 0, -1}, 5.5f},
                                           DriveOffCase{"TwoSeat", {1, 0, 0}, 5.5f},
                                           DriveOffCase{"BackOut", {-1, 0, 0}, 10.5f}),
                         [](const auto& info) { return std::string(info.param.car); });

TEST_F(EnemyCarTest, ABlownUpCarStaysOnTheRoadAndIgnoresLaterGetOuts) {
  CarController& car = Car("FromRight");
  car.Setting(&Rider(1), false);
  // Half a second is a third of the entry, so the blast meets the car in mid drive.
  Seconds(0.5f);
  car.BoomCar();
  EXPECT_TRUE(car.isBoom);
  EXPECT_TRUE(car.isGetout);
  EXPECT_EQ(car.GetGameObject().Parent(), &Object("Road")) << "left under the road";
  const Vec3 at = car.GetTransform().Position();
  Seconds(1);
  EXPECT_LT(Distance(car.GetTransform().Position(), at), 1e-5f) << "its drive in stopped";

  // Kept only to compare identities: a new trail would replace the pointer.
  const GameObject* trail = car.trailParticle.Get();
  car.GetOut();
  // Far longer than the half-second delay, so a drive off started by this GetOut would show.
  Seconds(3);
  EXPECT_LT(Distance(car.GetTransform().Position(), at), 1e-5f) << "a get-out after the blast does nothing";
  EXPECT_EQ(car.trailParticle.Get(), trail) << "no new smoke either";
}

TEST_F(EnemyCarTest, ARetryPutsADrivenOffCarBackParkedAndEmpty) {
  CarController& car = Car("FromRight");
  // The local position, as the retry has to restore the car's place relative to its parent.
  const Vec3 designed = car.GetTransform().LocalPosition();
  car.Setting(&Rider(1), false);
  Seconds(2);
  car.GetOut();
  Seconds(2);
  Stages().ReTry();
  Frames(1);
  EXPECT_LT(Distance(car.GetTransform().LocalPosition(), designed), 1e-5f);
  EXPECT_NEAR(Yaw(car.GetTransform()), 0, 1e-3f);
  EXPECT_EQ(car.target.Get(), nullptr);
  EXPECT_EQ(car.dieCount, 0);
  EXPECT_FALSE(car.isBoom);
  const Vec3 parked = car.GetTransform().Position();
  Seconds(2);
  EXPECT_LT(Distance(car.GetTransform().Position(), parked), 1e-5f) << "nothing left running on it";
}

// Loads its stage in each test, because it needs a rider who is armed and takes the car by
// himself.
class RiderBoomTest : public VehiclesFixture {};

TEST_F(RiderBoomTest, ABlastKillsTheRidingTargetAndLeavesBothOnTheRoad) {
  Play("RiderBoom");
  auto& rider = At<RideTargetController>("Group1/Rider");
  CarController& car = At<CarController>("Cars/Car");
  ASSERT_EQ(rider.car.Get(), &car) << "armed, it took the stage's car";
  const int living = Targets().targetCount;
  // The blast reaches the rider, whose death in turn calls back to this car. The checks below make
  // sure that this round trip counts him once and starts no drive.
  car.BoomCar();
  EXPECT_TRUE(rider.isDie);
  EXPECT_EQ(Targets().targetCount, living - 1) << "counted once";
  EXPECT_EQ(rider.GetGameObject().Parent(), &Object("Road"));
  EXPECT_EQ(car.GetGameObject().Parent(), &Object("Road"));
  Seconds(2);
  EXPECT_EQ(car.dieCount, 1) << "the rider's death asked the car out once";
  EXPECT_FALSE(car.getout.IsPlaying()) << "a blown-up car does not drive off";
}

TEST_F(RiderBoomTest, ARetryBringsABlownUpCarBackFromTheScrolledRoadToWhereItWasPlaced) {
  Play("RiderBoom");
  CarController& car = At<CarController>("Cars/Car");
  // World position, since the car's parent changes from Cars to Road and back; a local position
  // alone would not show that both were restored.
  const Vec3 placed = car.GetTransform().Position();
  car.BoomCar();
  Object("Road").GetTransform().SetLocalPosition({-20, 0, 5});  // the road scrolled on
  Frames(1);
  ASSERT_NE(car.GetTransform().Position(), placed) << "carried off by the road";
  Stages().ReTry();
  Frames(1);
  EXPECT_EQ(car.GetGameObject().Parent(), &Object("Cars"));
  EXPECT_LT(Distance(car.GetTransform().Position(), placed), 1e-4f);
  EXPECT_FALSE(car.isBoom);
}

// The autoplayer leads a car and its riders by the car's own answer; it must match the drive.
TEST_F(EnemyCarTest, ACarForetellsWhereItsDriveInAndOffTakeItAndItsSeatedRider) {
  struct Case {
    const char* car;
    int framesBeforeAsking;
    float secondsAhead;
  };
  // The cases ask at different points of the 1.5 s entry. TwoSeat after 40 frames is foretold to
  // 1.07 s, still in the drive, while FromLeft after 80 is foretold to 1.83 s, beyond its arrival.
  const Case cases[] = {
      {"TwoSeat", 0, 0.5f},   {"TwoSeat", 40, 0.4f},  {"FromRight", 1, 1.0f},
      {"FromLeft", 30, 0.5f}, {"FromLeft", 80, 0.5f},
  };
  RideTargetController& rider = Object("Riders/Rider1").AddComponent<RideTargetController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.car) + " after " + std::to_string(c.framesBeforeAsking) + " frames");
    CarController& car = Car(c.car);
    // Linked by hand, because Setting is given only the rider's transform.
    rider.car = &car;
    car.Setting(&rider.GetTransform(), false);
    Frames(c.framesBeforeAsking);
    ASSERT_TRUE(car.IsMoving()) << "still driving in";
    ASSERT_TRUE(rider.IsMoving()) << "seated in a car that drives";
    const Vec3 carThen = car.PositionAfter(c.secondsAhead);
    const Vec3 riderThen = rider.PositionAfter(c.secondsAhead);
    EXPECT_GT(Distance(carThen, car.GetTransform().Position()), 0.5f) << "the car is foretold to move on";
    Seconds(c.secondsAhead);
    EXPECT_LT(Distance(carThen, car.GetTransform().Position()), 0.05f);
    // The glue runs before the frame's tweens move the car on, so the seat lags a frame's drive.
    EXPECT_LT(Distance(riderThen, rider.GetTransform().Position()), 0.25f);
    // FromLeft and TwoSeat come up twice, so every case has to begin with the cars back at their
    // start.
    Stages().ReTry();
    Frames(1);
  }
}

TEST_F(EnemyCarTest, ACarDrivingOffIsForetoldAndAParkedOneStaysPut) {
  CarController& car = Car("FromRight");
  EXPECT_FALSE(car.IsMoving());
  EXPECT_EQ(car.PositionAfter(1), car.GetTransform().Position()) << "not set off: where it stands";
  car.Setting(&Rider(1), false);
  Seconds(2);
  EXPECT_FALSE(car.IsMoving()) << "idling with a shake is not a drive";
  car.GetOut();
  // Waits past the delay, so that the question is asked while the car is really driving.
  Seconds(CarController::GetOutDelay + 0.1f);
  ASSERT_TRUE(car.IsMoving()) << "driving off";
  const Vec3 then = car.PositionAfter(1);
  Seconds(1);
  EXPECT_LT(Distance(then, car.GetTransform().Position()), 0.05f);
}

}  // namespace
}  // namespace sa::test
