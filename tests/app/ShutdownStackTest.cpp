#include "app/ShutdownStack.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sa::app {
namespace {

// A start-up in the shape of the game's: a log, an engine on it, a display that opens its window
// before its renderer (so it can fail half-way), and sound. Each part notes when it starts and
// when it is undone.
struct FakeRun {
  std::string stopAt;  // the step that stops the run; empty: none
  std::vector<std::string> events;
};

// The exit code a stopping step gives, one per step, so the test sees whose code came back.
constexpr int LogExit = 11;
constexpr int EngineExit = 12;
constexpr int DisplayExit = 13;
constexpr int AudioExit = 14;

void Start(FakeRun& run, ShutdownStack& started, const std::string& part, const std::string& undo) {
  run.events.push_back(part);
  started.Record([&run, undo] { run.events.push_back(undo); });
}

StepExit OpenLog(FakeRun& run, ShutdownStack& started) {
  if (run.stopAt == "log") return LogExit;
  Start(run, started, "open log", "close log");
  return std::nullopt;
}

StepExit CreateEngine(FakeRun& run, ShutdownStack& started) {
  if (run.stopAt == "engine") return EngineExit;
  Start(run, started, "create engine", "destroy engine");
  return std::nullopt;
}

StepExit OpenDisplay(FakeRun& run, ShutdownStack& started) {
  Start(run, started, "open window", "close window");
  if (run.stopAt == "display") return DisplayExit;
  Start(run, started, "make renderer", "free renderer");
  return std::nullopt;
}

StepExit StartAudio(FakeRun& run, ShutdownStack& started) {
  if (run.stopAt == "audio") return AudioExit;
  Start(run, started, "start audio", "stop audio");
  return std::nullopt;
}

TEST(ShutdownStack, AStopAtEachStepShutsDownExactlyWhatHadStartedInReverse) {
  struct Case {
    std::string stopAt;
    std::optional<int> exit;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"log", LogExit, {}},
      {"engine", EngineExit, {"open log", "close log"}},
      {"display",
       DisplayExit,
       {"open log", "create engine", "open window", "close window", "destroy engine", "close log"}},
      {"audio",
       AudioExit,
       {"open log", "create engine", "open window", "make renderer", "free renderer", "close window",
        "destroy engine", "close log"}},
      {"",
       std::nullopt,
       {"open log", "create engine", "open window", "make renderer", "start audio", "stop audio",
        "free renderer", "close window", "destroy engine", "close log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt.empty() ? "no stop" : "stop at " + c.stopAt);
    FakeRun run{.stopAt = c.stopAt};
    StepExit exit;
    {
      // Going out of scope is the early way out: nothing calls ShutDown.
      ShutdownStack started;
      exit = StartInOrder<FakeRun>({OpenLog, CreateEngine, OpenDisplay, StartAudio}, run, started);
    }
    EXPECT_EQ(exit, c.exit);
    EXPECT_EQ(run.events, c.events);
  }
}

TEST(ShutdownStack, EachUndoRunsOnceHoweverOftenItShutsDown) {
  std::vector<int> undone;
  {
    ShutdownStack started;
    started.Record([&undone] { undone.push_back(1); });
    started.Record([&undone, &started] {
      undone.push_back(2);
      // An undo that asks for the shut-down again (an error path inside one) repeats nothing.
      started.ShutDown();
    });
    started.ShutDown();
    EXPECT_EQ(started.Size(), 0u);
    started.ShutDown();
  }
  EXPECT_EQ(undone, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace sa::app
