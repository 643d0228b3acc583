/*
 * Measures what the engine's frame loop costs when the handlers do nothing. One benchmark fills a
 * world with objects of three empty components each, ticks it past start-up, then times one tick
 * per iteration and counts the allocations made inside it.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

/// A component with every per-frame handler, all empty: what the loop itself costs.
class Empty : public sa::Component {
 public:
  void Update() override {}
  void FixedUpdate() override {}
  void LateUpdate() override {}
};

void BM_FrameLoopPerComponent(benchmark::State& state) {
  sa::Engine engine;
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    sa::GameObject& object = engine.GetWorld().CreateObject("Object");
    for (int c = 0; c < 3; ++c) object.AddComponent<Empty>();
  }
  for (int i = 0; i < 10; ++i) engine.Tick(1.0 / 60);  // past the Start phase
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    engine.Tick(1.0 / 50);  // exactly one fixed step a frame
    allocations += scope.Count();
  }
  const double components = objects * 3.0;
  // The inverted rate is time per component per frame. With 2000 objects there are 6000
  // components, so a frame of 60 microseconds would read as 10 ns.
  state.counters["ns/component"] = benchmark::Counter(
      components, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameLoopPerComponent)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

SA_BENCHMARK_MAIN()
