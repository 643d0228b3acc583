#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MoversFixture.h"
#include "bench/support/AllocationCounter.h"

// This test program links the benchmarks' counting operator new, so the movers' steady frames
// can be held to none.

namespace sa::test {
namespace {

class MoverAllocation : public MoversFixture, public ::testing::WithParamInterface<const char*> {};

// Looping patrols and paths, and a walker who respawns (a new walk from a tween's completion)
// every two seconds, in steady play: nothing is allocated once each walk has run once.
TEST_P(MoverAllocation, SteadyFramesOfMovingTargetsAndBystandersAllocateNothing) {
  Play(GetParam());
  Seconds(10);
  const std::uint64_t before = bench::AllocationCount();
  Seconds(6);
  EXPECT_EQ(bench::AllocationCount() - before, 0u) << "allocations in 360 steady frames";

  const std::uint64_t probe = bench::AllocationCount();
  auto held = std::make_unique<int>(7);
  EXPECT_GT(bench::AllocationCount(), probe) << "the counter sees allocations";
}

INSTANTIATE_TEST_SUITE_P(Stages, MoverAllocation, ::testing::Values("Runners", "MovingPeople"));

}  // namespace
}  // namespace sa::test
