/*
 * Checks the ranges and repeatability of the generator, with fixed seeds so that the statistical
 * bounds give the same result on each run.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/random/Random.h"

namespace sa {
namespace {

TEST(Random, IntegersLieInHalfOpenRangeAndCoverIt) {
  Random random(42);
  std::array<int, 5> seen{};
  for (int i = 0; i < 5000; ++i) {
    const int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    ++seen[static_cast<std::size_t>(v + 2)];
  }
  for (int count : seen) EXPECT_GT(count, 800);  // about 1000 each
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(Random, FloatsLieInClosedRange) {
  Random random(1);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 10000; ++i) {
    const float v = random.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // About 50 of the 10000 draws should fall within 0.01 of each end, so both extremes are reached
  // comfortably.
  EXPECT_LT(lowest, -0.99f);
  EXPECT_GT(highest, 0.99f);
}

TEST(Random, SameSeedSameSequence) {
  Random a(9), b(9), c(10);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.NextBits();
    EXPECT_EQ(x, b.NextBits());
    // One differing draw is enough; single values from two seeds may coincide.
    differs |= x != c.NextBits();
  }
  EXPECT_TRUE(differs);
  a.Seed(0);
  EXPECT_NE(a.NextBits(), 0u);  // seed 0 still yields a working state
}

}  // namespace
}  // namespace sa
