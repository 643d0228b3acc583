#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "MoversFixture.h"

// This test binary counts every operator new, so the movers' steady frames can be held to none.
namespace {
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace sa::test {
namespace {

class MoverAllocation : public MoversFixture, public ::testing::WithParamInterface<const char*> {};

// Looping patrols and paths, and a walker who respawns (a new walk from a tween's completion)
// every two seconds, in steady play: nothing is allocated once each walk has run once.
TEST_P(MoverAllocation, SteadyFramesOfMovingTargetsAndBystandersAllocateNothing) {
  Play(GetParam());
  Seconds(10);
  const std::uint64_t before = allocations.load();
  Seconds(6);
  EXPECT_EQ(allocations.load() - before, 0u) << "allocations in 360 steady frames";

  const std::uint64_t probe = allocations.load();
  auto held = std::make_unique<int>(7);
  EXPECT_GT(allocations.load(), probe) << "the counter sees allocations";
}

INSTANTIATE_TEST_SUITE_P(Stages, MoverAllocation, ::testing::Values("Runners", "MovingPeople"));

}  // namespace
}  // namespace sa::test
