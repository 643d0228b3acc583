#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "bot/AutoplayRunner.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"
#include "support/HeadlessGame.h"

namespace {

// The game's stages; stage n is slot n - 1.
constexpr int StageCount = 16;

/// Counts allocations on the frames a stage is in play (aiming and bullets in flight), apart
/// from the frames that set stages up, which may allocate.
class PlayFrameCounter : public sa::EngineSystem {
 public:
  void OnInput(const sa::Time&) override {
    GameController* game = GameController::Instance();
    inPlay = game && game->state == PlayerState::Game;
    start = sa::bench::AllocationCount();
  }
  void OnRender(const sa::Time&) override {
    if (!inPlay) return;
    ++playFrames;
    playAllocations += sa::bench::AllocationCount() - start;
  }
  std::uint64_t playFrames = 0;
  std::uint64_t playAllocations = 0;

 private:
  bool inPlay = false;
  std::uint64_t start = 0;
};

/// Cleared stages in a run's report: its lines end in "cleared ..." per stage.
int ClearedStages(const std::string& report) {
  int cleared = 0;
  for (std::size_t at = report.find(" cleared shots "); at != std::string::npos;
       at = report.find(" cleared shots ", at + 1)) {
    ++cleared;
  }
  return cleared;
}

/// Stages A to B (the two arguments) played by the autoplayer headless, from the title on, as
/// `--headless --autoplay --stages A-B` plays them: logic, physics, animation and the bot's
/// planning, no renderer. Frames per second and seconds of the whole run, the frames, the
/// stages cleared (a failed stage ends a run) and allocations per in-play frame. A stage that
/// fails is played until its attempts or its time budget run out, so its seconds are those of
/// the failure.
void BM_AutoplayStages(benchmark::State& state) {
  const int first = static_cast<int>(state.range(0));
  const int last = static_cast<int>(state.range(1));
  std::uint64_t frames = 0;
  double seconds = 0;
  int cleared = 0;
  std::string report;
  PlayFrameCounter counter;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<sa::bench::HeadlessGame>();
    if (!game->loaded) {
      state.SkipWithError(game->loaded.GetError().message.c_str());
      break;
    }
    sa::Engine& engine = *game->engine;
    engine.AddSystem(counter);
    std::ostringstream out;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    (void)sa::bot::RunAutoplay(engine, first, last, out);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    frames += engine.GetTime().FrameCount();
    state.PauseTiming();
    report = out.str();
    cleared = ClearedStages(report);
    engine.RemoveSystem(counter);
    game.reset();
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frames/s"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
  state.counters["seconds"] = seconds / iterations;
  state.counters["frames"] = static_cast<double>(frames) / iterations;
  state.counters["cleared"] = cleared;
  state.counters["allocs/play frame"] = counter.playFrames ? static_cast<double>(counter.playAllocations) /
                                                                 static_cast<double>(counter.playFrames)
                                                           : 0;
  const int stages = last - first + 1;
  state.SetLabel(std::to_string(cleared) + " of " + std::to_string(stages) + " cleared");
}
BENCHMARK(BM_AutoplayStages)
    ->ArgNames({"first", "last"})
    ->Args({1, 3})
    ->Args({1, StageCount})
    ->Apply([](benchmark::internal::Benchmark* each) {
      // One stage at a time, from a saved game at that stage: a figure for every stage even
      // when an earlier one fails.
      for (int stage = 1; stage <= StageCount; ++stage) each->Args({stage, stage});
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// A stage in play with nobody touching the screen: the targets' gauges fill and they fire.
/// Allocations per frame of the game alone, without the bot's planning.
void BM_StageInPlayWithoutTheBot(benchmark::State& state) {
  sa::bench::HeadlessGame game;
  if (!game.loaded) {
    state.SkipWithError(game.loaded.GetError().message.c_str());
    return;
  }
  sa::Engine* engine = game.engine.get();
  sa::HeadlessRunner runner(*engine);
  runner.Run(600, [] {
    return !GameController::Instance() || GameController::Instance()->state != PlayerState::MenuWait;
  });
  GameController::Instance()->state = PlayerState::Menu;
  StageManager::Instance()->StageStart();
  runner.Run(30);
  std::uint64_t frames = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    engine->Tick(1.0 / 60);
    allocations += scope.Count();
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_StageInPlayWithoutTheBot)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

SA_BENCHMARK_MAIN()
