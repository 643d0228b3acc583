/*
 * Measures stage changes, retries and idle menu frames on a real engine, with the heap allocations
 * of each. Every benchmark builds its own SpineWorld, which copies the test content to a temporary
 * folder, writes a generated stage into two slots, loads the scene and runs one frame; only then
 * is the StageManager instance fetched. The folder has a fixed path, so two such worlds must not
 * exist at once.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/GameComponents.h"
#include "art/Icons.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

namespace fs = std::filesystem;

/// The spine's test scene plus a stage of 40 objects (groups of stand-in props) in slots 0 and 1.
struct SpineWorld {
  fs::path content;
  // Members are destroyed in reverse order, so the engine goes before the templates and registry
  // it was set up with.
  sa::ComponentRegistry registry;
  std::unique_ptr<sa::TemplateLibrary> templates;
  sa::Engine engine;

  SpineWorld() {
    sa::log::SetEcho(false);
    content = fs::temp_directory_path() / "sa-bench-spine";
    // Clears what an interrupted run left behind; the copy below throws if a file already exists.
    fs::remove_all(content);
    // Without the variable, the benchmark has to be started from the source root.
    const char* source = std::getenv("SA_SOURCE_DIR");
    fs::copy(fs::path(source ? source : ".") / "tests/core/content", content, fs::copy_options::recursive);
    std::string children;
    // Four groups of one parent and nine props make the 40 objects. Prop5 of Group3 (group = 2)
    // stands at [5, 0, 2].
    for (int group = 0; group < 4; ++group) {
      children += std::string(group ? "," : "") + "{\"name\": \"Group" + std::to_string(group + 1) +
                  "\", \"children\": [";
      for (int i = 0; i < 9; ++i) {
        children += std::string(i ? "," : "") + "{\"name\": \"Prop" + std::to_string(i) +
                    "\", \"position\": [" + std::to_string(i) + ", 0, " + std::to_string(group) +
                    "], \"components\": [{\"type\": \"ObjectReset\"}]}";
      }
      children += "]}";
    }
    const std::string stage =
        "{\"name\": \"Stage\", \"components\": [{\"type\": \"Stage\", \"target\": \"/Stage/Group1\"},"
        "{\"type\": \"DefaultStartEvent\"}], \"children\": [" +
        children + "]}";
    for (const char* slot : {"1~10/1", "1~10/2"}) {
      fs::create_directories(content / "stages/1~10");
      // The temporary stream closes at the end of this statement, so the file is complete before
      // the template library is created.
      std::ofstream(content / ("stages/" + std::string(slot) + ".json")) << stage;
    }
    RegisterGameComponents(registry);
    templates = std::make_unique<sa::TemplateLibrary>(content.string(), registry);
    engine.SetTemplates(*templates);
    art::RegisterIcons(engine.Ui().Icons());
    (void)engine.Scenes().LoadScene("CarGame");
    engine.Tick(1.0 / 60);
  }
  ~SpineWorld() {
    // Objects are destroyed while the engine, the templates and the content folder still exist.
    engine.GetWorld().DestroyAll();
    fs::remove_all(content);
  }
};

void BM_OnStageOfA40ObjectStage(benchmark::State& state) {
  SpineWorld world;
  StageManager& stages = *StageManager::Instance();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // Alternate between two built slots: each round deactivates one stage and sets the other up.
    sa::bench::AllocationScope scope;
    stages.PrevStage();
    stages.currentStageNumber = 0;
    stages.EndStage();
    allocations += scope.Count();
    state.PauseTiming();
    stages.currentStageNumber = 1;
    stages.totalStageNumber = 2;
    state.ResumeTiming();
  }
  // Halved because a round counts as two set-ups, then averaged over the rounds: 800 allocations
  // in 10 rounds read as 40. The reported time is not halved and covers the whole round.
  state.counters["allocs/setup"] =
      benchmark::Counter(static_cast<double>(allocations) / 2, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OnStageOfA40ObjectStage)->Unit(benchmark::kMicrosecond);

void BM_ReTryOfA40ObjectStage(benchmark::State& state) {
  SpineWorld world;
  StageManager& stages = *StageManager::Instance();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // No frame runs between retries, so work left for a later tick is not in the figure.
    sa::bench::AllocationScope scope;
    stages.ReTry();
    allocations += scope.Count();
  }
  state.counters["allocs/retry"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReTryOfA40ObjectStage)->Unit(benchmark::kMicrosecond);

void BM_FrameWaitingInTheMenu(benchmark::State& state) {
  SpineWorld world;
  // These 120 frames are two seconds of game time, run before counting starts.
  for (int i = 0; i < 120; ++i) world.engine.Tick(1.0 / 60);  // past the loading and retry steps
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    world.engine.Tick(1.0 / 60);
    allocations += scope.Count();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWaitingInTheMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

SA_BENCHMARK_MAIN()
