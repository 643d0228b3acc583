#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aiming/RoadScroll.h"
#include "bench/support/AllocationCounter.h"
#include "targets/CarController.h"
#include "targets/DrivePeople.h"
#include "targets/vehicles/VehiclesFixture.h"

// This test program links the benchmarks' counting operator new, so the steady frames of a road
// can be held to none.

namespace sa::test {
namespace {

class VehicleAllocation : public VehiclesFixture {};

// Cars seated and idling with their shake and glue, the road looping under them (through one of
// its restarts) and the smoke of their entries back in its pool: nothing is allocated.
TEST_F(VehicleAllocation, SteadyFramesOfIdlingCarsOnAScrollingRoadAllocateNothing) {
  Play("CarEntries", false);
  const char* const cars[] = {"TwoSeat", "FromRight", "FromLeft", "Parked"};
  int rider = 1;
  for (const char* name : cars) {
    At<CarController>(std::string("Cars/") + name)
        .Setting(&Object("Riders/Rider" + std::to_string(rider++)).GetTransform(), false);
  }
  RoadScroll::Loop(Object("Road").GetTransform());
  Seconds(6);  // the entries are over and their smoke is back in the pool
  ASSERT_EQ(InUse(CarController::SmokeTrail), 0);
  const std::uint64_t before = bench::AllocationCount();
  // 150 units at the road speed take 21.4 s: the loop restarts once in this window.
  Seconds(18);
  EXPECT_EQ(bench::AllocationCount() - before, 0u) << "allocations in 1080 steady frames";
  EXPECT_GT(Object("Road").GetTransform().LocalPosition().x, -30) << "the loop restarted in the window";

  const std::uint64_t probe = bench::AllocationCount();
  auto held = std::make_unique<int>(7);
  EXPECT_GT(bench::AllocationCount(), probe) << "the counter sees allocations";
}

}  // namespace
}  // namespace sa::test
