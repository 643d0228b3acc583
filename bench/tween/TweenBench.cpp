#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <tweeny.h>

#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenEngine.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

using sa::Vec3;

constexpr int TweenCount = 10000;
constexpr float FrameDelta = 1.0f / 60.0f;
// Every contender restarts its tweens when they end, so a run of any length measures moving
// tweens; tweeny's durations are 16-bit milliseconds, so a minute is about its longest.
constexpr float LoopDuration = 60.0f;

// 10,000 root objects with start and end points, the same for every contender.
struct Scene {
  Scene() {
    sa::Random random(7);
    auto point = [&] {
      return Vec3(random.Range(-50.0f, 50.0f), random.Range(0.0f, 10.0f), random.Range(-50.0f, 50.0f));
    };
    for (int i = 0; i < TweenCount; ++i) {
      sa::GameObject& object = world.CreateObject("Mover");
      starts.push_back(point());
      ends.push_back(point());
      object.GetTransform().SetPosition(starts.back());
      transforms.push_back(&object.GetTransform());
    }
  }
  sa::World world;
  std::vector<sa::Transform*> transforms;
  std::vector<Vec3> starts;
  std::vector<Vec3> ends;
};

// Built once for all benchmarks: making and destroying 10,000 objects is slow in sanitizer builds,
// where these benchmarks only have to run.
Scene& SharedScene() {
  static Scene scene;
  return scene;
}

// Seconds per tween per frame (printed with an SI prefix: 9.1n is 9.1 ns) and heap allocations
// per frame in the steady state.
void Report(benchmark::State& state, std::uint64_t allocations) {
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * TweenCount,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) /
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_PositionTweens_Engine(benchmark::State& state) {
  Scene& scene = SharedScene();
  sa::TweenEngine tweens;
  for (int i = 0; i < TweenCount; ++i)
    tweens.Move(*scene.transforms[i], scene.ends[i], LoopDuration).SetLoops(-1);
  tweens.Update(sa::UpdateMode::Normal, FrameDelta);  // first pass admits and starts them
  sa::bench::AllocationScope allocations;
  for (auto _ : state) tweens.Update(sa::UpdateMode::Normal, FrameDelta);
  Report(state, allocations.Count());
}
BENCHMARK(BM_PositionTweens_Engine)->Unit(benchmark::kMicrosecond);

void BM_PositionTweens_Tweeny(benchmark::State& state) {
  Scene& scene = SharedScene();
  using Tween = tweeny::tween<float, float, float>;
  std::vector<Tween> tweens;
  tweens.reserve(TweenCount);
  for (int i = 0; i < TweenCount; ++i) {
    const Vec3& a = scene.starts[i];
    const Vec3& b = scene.ends[i];
    tweens.push_back(tweeny::from(a.x, a.y, a.z)
                         .to(b.x, b.y, b.z)
                         .during(static_cast<int>(LoopDuration * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  sa::bench::AllocationScope allocations;
  for (auto _ : state) {
    for (int i = 0; i < TweenCount; ++i) {
      Tween& tween = tweens[i];
      if (tween.progress() >= 1.0f) tween.seek(0);
      const auto& v = tween.step(16);
      scene.transforms[i]->SetPosition({v[0], v[1], v[2]});
    }
  }
  Report(state, allocations.Count());
}
BENCHMARK(BM_PositionTweens_Tweeny)->Unit(benchmark::kMicrosecond);

void BM_PositionTweens_PlainLoop(benchmark::State& state) {
  Scene& scene = SharedScene();
  std::vector<float> elapsed(TweenCount, 0.0f);
  sa::bench::AllocationScope allocations;
  for (auto _ : state) {
    for (int i = 0; i < TweenCount; ++i) {
      elapsed[i] += FrameDelta;
      if (elapsed[i] >= LoopDuration) elapsed[i] -= LoopDuration;
      const float t = elapsed[i] / LoopDuration;
      const float eased = t * (2 - t);
      scene.transforms[i]->SetPosition(scene.starts[i] + (scene.ends[i] - scene.starts[i]) * eased);
    }
    benchmark::ClobberMemory();
  }
  Report(state, allocations.Count());
}
BENCHMARK(BM_PositionTweens_PlainLoop)->Unit(benchmark::kMicrosecond);

// The game's mix: moves that loop back and forth, Catmull-Rom paths facing along their way,
// footstep-like sequences of a callback and an interval, spins and pulses.
void BM_MixedTweens_Engine(benchmark::State& state) {
  Scene& scene = SharedScene();
  sa::TweenEngine tweens;
  int footsteps = 0;
  for (int i = 0; i < TweenCount; ++i) {
    sa::Transform& t = *scene.transforms[i];
    switch (i % 5) {
      case 0:
      case 1:
        tweens.Move(t, scene.ends[i], 1.5f).SetLoops(-1, sa::LoopType::Yoyo);
        break;
      case 2: {
        const Vec3& s = scene.starts[i];
        const Vec3 points[] = {s + Vec3(4, 0, 2), s + Vec3(6, 0, 8), s + Vec3(1, 0, 11), s};
        tweens
            .Path(t, points, 3,
                  {.type = sa::PathType::CatmullRom, .mode = sa::PathMode::World, .resolution = 10})
            .SetEase(sa::Ease::Linear)
            .SetLookAt(sa::PathLookAheadMinimum)
            .SetLoops(-1);
        break;
      }
      case 3:
        tweens.CreateSequence()
            .AppendCallback([&footsteps] { ++footsteps; })
            .Append(tweens.MoveY(t, 2, 0.3f).SetRelative())
            .AppendInterval(0.35f)
            .SetLoops(-1);
        break;
      default:
        if (i % 2)
          tweens.LocalRotate(t, {360, 0, 0}, 0.3f, sa::RotateMode::LocalAxisAdd)
              .SetEase(sa::Ease::Linear)
              .SetLoops(-1);
        else
          tweens.Scale(t, 1.1f, 0.4f).SetLoops(-1, sa::LoopType::Yoyo);
        break;
    }
  }
  tweens.Update(sa::UpdateMode::Normal, FrameDelta);
  sa::bench::AllocationScope allocations;
  for (auto _ : state) tweens.Update(sa::UpdateMode::Normal, FrameDelta);
  Report(state, allocations.Count());
  benchmark::DoNotOptimize(footsteps);
}
BENCHMARK(BM_MixedTweens_Engine)->Unit(benchmark::kMicrosecond);

// Creation alone: batches of 1,000 position tweens into a warm pool, timed by hand so killing
// and releasing them between batches stays out of the figure.
void BM_TweenCreation(benchmark::State& state) {
  Scene& scene = SharedScene();
  sa::TweenEngine tweens;
  constexpr int Batch = 1000;
  auto createBatch = [&] {
    for (int i = 0; i < Batch; ++i)
      tweens.Move(*scene.transforms[i], scene.ends[i], 1.0f).SetEase(sa::Ease::Linear);
  };
  createBatch();
  tweens.KillAll();
  tweens.Update(sa::UpdateMode::Normal, 0);
  std::uint64_t allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    const auto start = std::chrono::steady_clock::now();
    createBatch();
    const auto end = std::chrono::steady_clock::now();
    allocations += scope.Count();
    const double batch = std::chrono::duration<double>(end - start).count();
    seconds += batch;
    state.SetIterationTime(batch);
    tweens.KillAll();
    tweens.Update(sa::UpdateMode::Normal, 0);
  }
  const double created = static_cast<double>(state.iterations()) * Batch;
  state.counters["ns_per_creation"] = seconds * 1e9 / created;
  state.counters["allocs_per_creation"] = static_cast<double>(allocations) / created;
}
BENCHMARK(BM_TweenCreation)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The game's delayed step: a fresh sequence of an interval and a callback, into a warm pool.
void BM_DelayedCallbackCreation(benchmark::State& state) {
  sa::TweenEngine tweens;
  int fired = 0;
  constexpr int Batch = 1000;
  auto createBatch = [&] {
    for (int i = 0; i < Batch; ++i)
      tweens.CreateSequence().AppendInterval(0.5f).AppendCallback([&fired] { ++fired; });
  };
  createBatch();
  tweens.KillAll();
  tweens.Update(sa::UpdateMode::Normal, 0);
  std::uint64_t allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    const auto start = std::chrono::steady_clock::now();
    createBatch();
    const auto end = std::chrono::steady_clock::now();
    allocations += scope.Count();
    const double batch = std::chrono::duration<double>(end - start).count();
    seconds += batch;
    state.SetIterationTime(batch);
    tweens.KillAll();
    tweens.Update(sa::UpdateMode::Normal, 0);
  }
  const double created = static_cast<double>(state.iterations()) * Batch;
  state.counters["ns_per_creation"] = seconds * 1e9 / created;
  state.counters["allocs_per_creation"] = static_cast<double>(allocations) / created;
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayedCallbackCreation)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

SA_BENCHMARK_MAIN()
