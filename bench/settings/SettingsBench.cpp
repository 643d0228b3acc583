#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/SqliteSettingsStore.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

// A scratch directory for one benchmark's store file, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    path = (std::filesystem::temp_directory_path() / "sa-settings-bench-XXXXXX").string();
    if (!::mkdtemp(path.data())) path.clear();
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::vector<std::string> TwentyKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 20; ++i) keys.push_back("Skin" + std::to_string(i));
  return keys;
}

// One commit of 20 changed keys to a file: WAL append plus the fsync that synchronous FULL asks for.
void BM_SaveTwentyChangedKeysToFile(benchmark::State& state) {
  ScratchDir dir;
  auto opened = sa::SqliteSettingsStore::Open(dir.path + "/settings.sqlite3");
  if (!opened) {
    state.SkipWithError(opened.GetError().message.c_str());
    return;
  }
  sa::SqliteSettingsStore& store = *opened.Value();
  const std::vector<std::string> keys = TwentyKeys();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) store.SetInt(key, round);
    if (!store.Save()) state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_SaveTwentyChangedKeysToFile)->Unit(benchmark::kMicrosecond);

// The same commit without a disk under it: the cost of SQLite itself.
void BM_SaveTwentyChangedKeysInMemory(benchmark::State& state) {
  auto store = sa::SqliteSettingsStore::OpenInMemory();
  const std::vector<std::string> keys = TwentyKeys();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) store->SetInt(key, round);
    if (!store->Save()) state.SkipWithError("Save failed");
  }
}
BENCHMARK(BM_SaveTwentyChangedKeysInMemory)->Unit(benchmark::kMicrosecond);

// A per-frame read of a hot key among a realistic number of others; served from the cache.
void BM_GetIntHotKey(benchmark::State& state) {
  auto store = sa::SqliteSettingsStore::OpenInMemory();
  for (int i = 0; i < 200; ++i) store->SetInt("Key" + std::to_string(i), i);
  store->SetInt("CurrentStageNumber", 7);
  (void)store->Save();
  sa::bench::AllocationScope allocations;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("CurrentStageNumber"));
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetIntHotKey);

// A per-frame write of an existing key, left for the next Save.
void BM_SetIntHotKey(benchmark::State& state) {
  auto store = sa::SqliteSettingsStore::OpenInMemory();
  store->SetInt("Money", 0);
  int value = 0;
  sa::bench::AllocationScope allocations;
  for (auto _ : state) store->SetInt("Money", ++value);
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SetIntHotKey);

}  // namespace

SA_BENCHMARK_MAIN()
