/*
 * Runs coroutines on a real engine and checks when the scheduler resumes them and what ends them.
 * Each test starts a routine on the owner component, advances whole frames of fixed length, and
 * reads the effects from a shared log or a counter. The routines hold references to those, so the
 * variables must outlive the frames in which a routine can still run. Stopping is tried through
 * the owner's state, through a handle and from within the routine.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "platform/engine/Engine.h"

namespace sa {
namespace {

using ::testing::ElementsAre;

class Owner : public Component {};

/// An engine with one owner object; frames last 0.1 real seconds.
class RoutineTest : public ::testing::Test {
 public:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.1);
  }
  // The order of these members matters: object is made from engine and owner from object, and
  // members are initialised in the order they are declared.
  Engine engine;
  GameObject& object = engine.GetWorld().CreateObject("Owner");
  Owner& owner = object.AddComponent<Owner>();
  std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame{};
  log.push_back("frame");
  co_await WaitSeconds{0.25f};
  log.push_back("seconds");
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenResumesOnLaterFrames) {
  RoutineHandle handle = engine.Routines().Start(owner, Steps(log));
  EXPECT_THAT(log, ElementsAre("begin"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("begin", "frame"));
  Frames(2);  // 0.2 s of game time: not yet
  EXPECT_THAT(log, ElementsAre("begin", "frame"));
  // The 0.25 s wait began on the first frame, so it ends on the third frame after that, at 0.3 s.
  Frames(1);
  EXPECT_THAT(log, ElementsAre("begin", "frame", "seconds"));
  EXPECT_FALSE(engine.Routines().IsRunning(handle));
}

Routine WaitBoth(std::vector<std::string>& log) {
  co_await WaitRealSeconds{0.3f};
  log.push_back("real");
}

Routine WaitGame(std::vector<std::string>& log) {
  co_await WaitSeconds{0.3f};
  log.push_back("game");
}

TEST_F(RoutineTest, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  engine.GetTime().SetTimeScale(0);
  engine.Routines().Start(owner, WaitBoth(log));
  engine.Routines().Start(owner, WaitGame(log));
  // This is 0.5 real seconds, past the 0.3 s wait, while game time has not moved at all.
  Frames(5);
  EXPECT_THAT(log, ElementsAre("real"));
  engine.GetTime().SetTimeScale(0.5f);
  Frames(5);  // 0.25 s of game time
  EXPECT_THAT(log, ElementsAre("real"));
  // At half speed a frame adds 0.05 s, so the sixth one brings game time to the 0.3 s awaited.
  Frames(1);
  EXPECT_THAT(log, ElementsAre("real", "game"));
}

Routine CountFixedSteps(int& steps) {
  for (;;) {
    co_await NextFixedStep{};
    ++steps;
  }
}

TEST_F(RoutineTest, NextFixedStepResumesOncePerStep) {
  int steps = 0;
  engine.Routines().Start(owner, CountFixedSteps(steps));
  Frames(3);  // 0.1 s per frame, 0.02 s steps: five a frame
  EXPECT_EQ(steps, 15);
}

Routine UntilFlag(const bool& flag, std::vector<std::string>& log) {
  // The lambda captures by reference, so a change made by the test after Start is seen at the next
  // check.
  co_await WaitUntil{[&flag] { return flag; }};
  log.push_back("flag");
}

TEST_F(RoutineTest, ConditionIsCheckedEveryFrame) {
  bool flag = false;
  engine.Routines().Start(owner, UntilFlag(flag, log));
  Frames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  Frames(1);
  EXPECT_THAT(log, ElementsAre("flag"));
}

// Counts once inside Start and once for each later frame, so ticks is the number of frames plus
// one.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDisabledDestroyedOrStopped) {
  struct Case {
    const char* how;
    std::function<void(RoutineTest&, RoutineHandle)> stop;
  };
  const Case cases[] = {
      {"disable component", [](RoutineTest& t, RoutineHandle) { t.owner.SetEnabled(false); }},
      {"deactivate object", [](RoutineTest& t, RoutineHandle) { t.object.SetActive(false); }},
      {"stop by handle", [](RoutineTest& t, RoutineHandle h) { t.engine.Routines().Stop(h); }},
      {"stop all of owner", [](RoutineTest& t, RoutineHandle) { t.engine.Routines().StopAll(t.owner); }},
  };
  for (const Case& c : cases) {
    int ticks = 0;
    // The earlier cases leave the component disabled or the object inactive, and Start refuses an
    // owner in either state.
    owner.SetEnabled(true);
    object.SetActive(true);
    RoutineHandle handle = engine.Routines().Start(owner, Forever(ticks));
    Frames(2);
    EXPECT_EQ(ticks, 3) << c.how;
    c.stop(*this, handle);
    Frames(2);
    EXPECT_EQ(ticks, 3) << c.how;
    EXPECT_FALSE(engine.Routines().IsRunning(handle)) << c.how;
    EXPECT_EQ(owner.runningRoutines, 0u) << c.how;
  }
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  int ticks = 0;
  RoutineHandle handle = engine.Routines().Start(owner, Forever(ticks));
  // Destruction is deferred, so frames have to pass before the routine is certain to be gone.
  engine.GetWorld().Destroy(object);
  Frames(3);
  EXPECT_FALSE(engine.Routines().IsRunning(handle));
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// The handle is taken by reference because the first pass runs before Start has returned it. By
// the second pass, when Stop is called, it has been assigned. The routine then runs on to its next
// wait and is not resumed from there.
Routine StopSelf(RoutineScheduler& scheduler, RoutineHandle& self, int& ticks) {
  for (;;) {
    ++ticks;
    if (ticks == 2) scheduler.Stop(self);
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndItsSlotIsReusedSafely) {
  int ticks = 0;
  RoutineHandle self;
  self = engine.Routines().Start(owner, StopSelf(engine.Routines(), self, ticks));
  Frames(4);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(engine.Routines().IsRunning(self));
  int other = 0;
  RoutineHandle next = engine.Routines().Start(owner, Forever(other));
  Frames(2);
  EXPECT_EQ(other, 3);  // resumed exactly once per frame
  EXPECT_TRUE(engine.Routines().IsRunning(next));
  // The old handle must stay dead even if the new routine has taken over its slot.
  EXPECT_FALSE(engine.Routines().IsRunning(self));
}

TEST_F(RoutineTest, StartingOnADisabledOwnerRunsNothing) {
  int ticks = 0;
  owner.SetEnabled(false);
  // The statement runs in a child process that must die with this message, so the test itself
  // carries on.
  EXPECT_DEATH_IF_SUPPORTED((void)engine.Routines().Start(owner, Forever(ticks)), "active and enabled");
}

}  // namespace
}  // namespace sa
