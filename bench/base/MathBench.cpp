/*
 * Times converting Euler angles to a rotation and back, each result feeding the next round.
 */
#include <benchmark/benchmark.h>

#include "platform/base/Math.h"
#include "support/BenchMain.h"

static void BM_EulerRoundTrip(benchmark::State& state) {
  sa::Vec3 e{10, 20, 30};
  for (auto _ : state) {
    e = sa::math::ToEuler(sa::math::FromEuler(e));
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_EulerRoundTrip);
SA_BENCHMARK_MAIN()
