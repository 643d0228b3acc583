/*
 * Times the routine scheduler in two cases: every routine resumes on each pass, or every routine
 * is still waiting. Both benchmarks advance the clock and call OnAfterUpdate themselves instead of
 * ticking the engine, which keeps the rest of the frame out of the figures.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "support/AllocationCounter.h"

namespace {

class Owner : public sa::Component {};

sa::Routine EveryFrame() {
  // Never finishes, so the number of routines stays the same for the whole run.
  for (;;) co_await sa::NextFrame{};
}

sa::Routine Sleeping() {
  // At 1/60 s a pass, 1000 seconds last about 60,000 passes before the first routine wakes.
  for (;;) co_await sa::WaitSeconds{1000};
}

/// Cost of one resume through the scheduler: 10,000 routines that resume every frame.
void BM_RoutineResume(benchmark::State& state) {
  sa::Engine engine;
  Owner& owner = engine.GetWorld().CreateObject("Owner").AddComponent<Owner>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) (void)engine.Routines().Start(owner, EveryFrame());
  sa::RoutineScheduler& scheduler = engine.Routines();
  sa::Time& time = engine.GetTime();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    time.BeginFrame(1.0 / 60);
    // Opened after BeginFrame, so only the scheduler's allocations count.
    sa::bench::AllocationScope scope;
    scheduler.OnAfterUpdate(time);
    allocations += scope.Count();
  }
  // A pass of 200 microseconds over 10,000 routines reads as 20 ns per resume.
  state.counters["ns/resume"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

/// Cost of a scheduler pass over 10,000 routines that all still wait.
void BM_RoutineWaitingPass(benchmark::State& state) {
  sa::Engine engine;
  Owner& owner = engine.GetWorld().CreateObject("Owner").AddComponent<Owner>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) (void)engine.Routines().Start(owner, Sleeping());
  sa::Time& time = engine.GetTime();
  for (auto _ : state) {
    time.BeginFrame(1.0 / 60);
    engine.Routines().OnAfterUpdate(time);
  }
  state.counters["ns/routine"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineWaitingPass)->Arg(10000);

}  // namespace
