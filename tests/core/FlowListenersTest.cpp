/*
 * Tests the process-wide list of flow listeners: the order of announcements, replacement of the
 * list and the question whether anything is fading. Two global listeners write into one shared
 * log, and small lookup functions decide whether each is present. The fixture resets these globals
 * before each test and puts the registered list back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/FlowListener.h"

namespace sa {
namespace {

// Shared by both listeners, so it shows the order between them as well.
std::vector<std::string> calls;

/// Writes its name and the step into `calls`; fades while `fading`.
struct NamedListener : FlowListener {
  explicit NamedListener(std::string name) : name(std::move(name)) {}
  void OnFlow(const FlowNews& news) override { calls.push_back(name + ":" + std::to_string(int(news.step))); }
  bool IsFading() const override { return fading; }
  std::string name;
  bool fading = false;
};

NamedListener first("first"), second("second");
bool secondLive = true;

FlowListener* First() { return &first; }
// A list entry holds this function, not the listener, so clearing `secondLive` takes effect
// without a new Set.
FlowListener* Second() { return secondLive ? &second : nullptr; }
FlowListener* Gone() { return nullptr; }

class FlowListenersTest : public ::testing::Test {
 protected:
  // Copies the entries, because the tests replace the list they are read from.
  FlowListenersTest() : saved(FlowListeners::Registered().begin(), FlowListeners::Registered().end()) {
    calls.clear();
    secondLive = true;
    first.fading = second.fading = false;
  }
  // The list the game's registration set comes back for the tests that follow in this process.
  ~FlowListenersTest() override { FlowListeners::Set(saved); }

  std::vector<FlowListeners::Entry> saved;
};

TEST_F(FlowListenersTest, EveryStepReachesTheLiveListenersInListOrder) {
  const std::array<FlowListeners::Entry, 3> list{{{"second", &Second}, {"gone", &Gone}, {"first", &First}}};
  FlowListeners::Set(list);
  FlowListeners::Announce({.step = FlowStep::SetUpAgentFreed});
  secondLive = false;
  FlowListeners::Announce({.step = FlowStep::Cleared});
  // The literal 0 ties the test to SetUpAgentFreed having the value 0.
  EXPECT_EQ(calls, (std::vector<std::string>{"second:0", "first:0",
                                             "first:" + std::to_string(int(FlowStep::Cleared))}))
      << "a listener that is gone is skipped, the others keep their order";
}

TEST_F(FlowListenersTest, SetReplacesTheWholeList) {
  FlowListeners::Set(std::array<FlowListeners::Entry, 2>{{{"first", &First}, {"second", &Second}}});
  // The array is a temporary, so the list has to outlast it for the checks below.
  FlowListeners::Set(std::array<FlowListeners::Entry, 1>{{{"second", &Second}}});
  ASSERT_EQ(FlowListeners::Registered().size(), 1u);
  EXPECT_STREQ(FlowListeners::Registered()[0].name, "second");
  FlowListeners::Announce({.step = FlowStep::Failed});
  // Had the first list survived, more than one call would be logged.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(FlowListenersTest, AnyFadingAsksEveryLiveListener) {
  FlowListeners::Set(
      std::array<FlowListeners::Entry, 3>{{{"first", &First}, {"gone", &Gone}, {"second", &Second}}});
  EXPECT_FALSE(FlowListeners::AnyFading());
  second.fading = true;
  // The search has to get past a listener that is not fading and one that is gone.
  EXPECT_TRUE(FlowListeners::AnyFading()) << "the last listener's fade counts";
  secondLive = false;
  EXPECT_FALSE(FlowListeners::AnyFading()) << "a listener that is gone holds nothing";
}

}  // namespace
}  // namespace sa
