/*
 * Exercises a wrapper that stores a callable with its captures: calling, emptying, moving and
 * replacing it. A counter of live objects and the use count of a shared_ptr show from outside when
 * a stored capture is destroyed.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "platform/tween/InlineFunction.h"

namespace sa {
namespace {

// Counts live copies, so moves and destruction of the stored callable can be checked.
struct Tracker {
  explicit Tracker(int* live) : live(live) { ++*live; }
  // The source counts as live until its own destructor runs, so a move that forgets to destroy it
  // leaves the count too high.
  Tracker(Tracker&& other) noexcept : live(other.live) { ++*live; }
  Tracker& operator=(Tracker&&) = delete;
  ~Tracker() { --*live; }
  int* live;
};

TEST(InlineFunction, CallsWithArgumentsAndResult) {
  int base = 10;
  InlineFunction<int(int, int)> add = [&base](int a, int b) { return base + a + b; };
  EXPECT_EQ(add(1, 2), 13);
  // The capture is by reference, so the stored callable sees the new base: 20 + 1 + 2 = 23.
  base = 20;
  EXPECT_EQ(add(1, 2), 23);
}

TEST(InlineFunction, EmptyUntilAssignedAndAfterReset) {
  InlineFunction<void()> callback;
  EXPECT_FALSE(callback);
  callback = [] {};
  EXPECT_TRUE(callback);
  callback.Reset();
  EXPECT_FALSE(callback);
  callback = [] {};
  callback = nullptr;
  EXPECT_FALSE(callback);
}

TEST(InlineFunction, MovingTransfersTheCaptureAndDestroysEachCopyOnce) {
  int live = 0;
  {
    InlineFunction<int()> first = [tracker = Tracker(&live)] { return *tracker.live; };
    EXPECT_EQ(live, 1);
    InlineFunction<int()> second = std::move(first);
    // Moving must both empty the source and destroy its capture; otherwise the count below would
    // be 2.
    EXPECT_FALSE(first);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(second(), 1);
    InlineFunction<int()> third;
    third = std::move(second);
    EXPECT_EQ(live, 1);
    third = [] { return 0; };  // replacing destroys the old capture
    EXPECT_EQ(live, 0);
  }
  EXPECT_EQ(live, 0);
}

TEST(InlineFunction, KeepsNonTrivialCapturesAlive) {
  auto shared = std::make_shared<int>(7);
  InlineFunction<int()> read = [shared] { return *shared; };
  EXPECT_EQ(shared.use_count(), 2);
  InlineFunction<int()> moved = std::move(read);
  // One owner is the local variable and the other the stored capture; the move adds none.
  EXPECT_EQ(shared.use_count(), 2);
  EXPECT_EQ(moved(), 7);
  moved.Reset();
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(InlineFunction, HoldsFortyEightBytesOfCaptureInline) {
  std::array<double, 6> values{1, 2, 3, 4, 5, 6};
  InlineFunction<double()> sum = [values] {
    double total = 0;
    for (double v : values) total += v;
    return total;
  };
  static_assert(sizeof(values) == 48);
  EXPECT_EQ(sum(), 21);
}

TEST(InlineFunction, MutableCallablesKeepTheirState) {
  InlineFunction<int()> counter = [n = 0]() mutable { return ++n; };
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(counter(), 2);
  InlineFunction<int()> moved = std::move(counter);
  // The move takes the current n of 2 along, so counting goes on at 3.
  EXPECT_EQ(moved(), 3);
}

}  // namespace
}  // namespace sa
