// Steps the same game-like scene through our physics wrapper and through raw Bullet, side by
// side, and reports the median step, the ratio of the two and the allocations per step. Both
// make the same Bullet calls from the same floats, so they simulate the same thing: the
// program checks that their trigger entries and probe hits agree and fails when they do not.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RawScene.h"
#include "WrapperScene.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

using namespace sa::bench;

// Bullet allocates through its own hooks, not operator new; count those separately.
std::atomic<std::uint64_t> bulletAllocations{0};

void* CountedAlloc(std::size_t size) {
  bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void CountedFree(void* memory) { std::free(memory); }

// Both cases step the same number of times, so that their counts can be compared.
#ifdef NDEBUG
constexpr int MeasuredSteps = 1000;
#else
constexpr int MeasuredSteps = 20;
#endif

struct Figures {
  double medianMicros = 0;
  std::uint64_t entries = 0;
  std::uint64_t hits = 0;
  double heapPerStep = 0;
  double bulletPerStep = 0;
  std::uint64_t steps = 0;
};
Figures wrapperFigures;
Figures rawFigures;

template <typename Scene>
void RunScene(benchmark::State& state, Figures& figures) {
  Scene scene;
  int step = 0;
  for (; step < scene::WarmUpSteps; ++step) scene.Step(step);
  std::vector<double> micros;
  micros.reserve(1 << 16);
  const std::uint64_t bulletBefore = bulletAllocations.load();
  const AllocationScope heap;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Step(step++);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    if (micros.size() < micros.capacity()) micros.push_back(took.count() * 1e6);
  }
  const auto steps = static_cast<double>(state.iterations());
  const std::uint64_t heapCount = heap.Count();
  figures.heapPerStep = static_cast<double>(heapCount) / steps;
  figures.bulletPerStep = static_cast<double>(bulletAllocations.load() - bulletBefore) / steps;
  std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2),
                   micros.end());
  figures.medianMicros = micros.empty() ? 0 : micros[micros.size() / 2];
  figures.steps = state.iterations();
  figures.entries = scene.TriggerEntries();
  figures.hits = scene.QueryHits();
  state.counters["median_us"] = figures.medianMicros;
  state.counters["heap_allocs_per_step"] = figures.heapPerStep;
  state.counters["bullet_allocs_per_step"] = figures.bulletPerStep;
  state.counters["trigger_entries"] = static_cast<double>(scene.TriggerEntries());
  state.counters["query_hits_per_step"] = static_cast<double>(scene.QueryHits()) / static_cast<double>(step);
}

void BM_PhysicsStepWrapper(benchmark::State& state) { RunScene<WrapperScene>(state, wrapperFigures); }
void BM_PhysicsStepRawBullet(benchmark::State& state) { RunScene<RawScene>(state, rawFigures); }

BENCHMARK(BM_PhysicsStepWrapper)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps);
BENCHMARK(BM_PhysicsStepRawBullet)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps);

}  // namespace

int main(int argc, char** argv) {
  btAlignedAllocSetCustom(CountedAlloc, CountedFree);
  const int status = sa::bench::RunBenchmarks(argc, argv);
  if (wrapperFigures.steps > 0 && rawFigures.steps > 0) {
    std::printf(
        "physics: %d ragdolls of %zu bodies, %d kinematic triggers, %d overlap queries per step\n"
        "physics: median step wrapper %.1f us, raw Bullet %.1f us, ratio %.2f\n"
        "physics: per steady step: wrapper %.2f heap + %.2f Bullet allocations, raw %.2f heap + %.2f "
        "Bullet\n",
        scene::Clusters, scene::Ragdoll.size(), scene::Triggers, scene::Queries, wrapperFigures.medianMicros,
        rawFigures.medianMicros, wrapperFigures.medianMicros / rawFigures.medianMicros,
        wrapperFigures.heapPerStep, wrapperFigures.bulletPerStep, rawFigures.heapPerStep,
        rawFigures.bulletPerStep);
    if (wrapperFigures.entries != rawFigures.entries || wrapperFigures.hits != rawFigures.hits) {
      std::fprintf(stderr,
                   "physics: the two scenes did different work: trigger entries %llu and %llu, probe hits "
                   "%llu and %llu (wrapper, raw)\n",
                   static_cast<unsigned long long>(wrapperFigures.entries),
                   static_cast<unsigned long long>(rawFigures.entries),
                   static_cast<unsigned long long>(wrapperFigures.hits),
                   static_cast<unsigned long long>(rawFigures.hits));
      return 1;
    }
    std::printf("physics: both scenes did the same work: %llu trigger entries, %llu probe hits\n",
                static_cast<unsigned long long>(wrapperFigures.entries),
                static_cast<unsigned long long>(wrapperFigures.hits));
  }
  return status;
}
