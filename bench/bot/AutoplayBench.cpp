#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "bot/AutoplayRunner.h"
#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"
#include "support/HeadlessGame.h"
#include "support/StageInPlay.h"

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
/// `--headless --autoplay --stages A-B` plays them: logic, physics, animation, the render system
/// with the null renderer, sound on the silent device and the bot's planning. Frames per second and seconds
/// of the whole run, the frames, the stages cleared (a failed stage ends a run) and allocations per in-play
/// frame. A stage that fails is played until its attempts or its time budget run out, so its seconds are
/// those of the failure.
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

/// Stage S (the argument) in play with nobody touching the screen, on the headless set-up of
/// `--headless`: the stage starts from its title, its tutorial card (if any) is tapped away, and
/// from then on the targets' gauges fill and they fire. The time of one whole frame (logic,
/// physics, animation, the render system with the null renderer, sound), its allocations, and
/// the share of the measured frames the game stayed in play (an untouched agent is shot in the
/// end and the failed panel opens).
void BM_StageInPlayWithoutTheBot(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  sa::bench::HeadlessGame game;
  if (!game.loaded) {
    state.SkipWithError(game.loaded.GetError().message.c_str());
    return;
  }
  sa::Engine* engine = game.engine.get();
  if (sa::Result<void> started = sa::bench::StartStageUntouched(*engine, stage); !started) {
    state.SkipWithError(started.GetError().message.c_str());
    return;
  }
  std::uint64_t frames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t inPlay = 0;
  for (auto _ : state) {
    sa::bench::AllocationScope scope;
    engine->Tick(1.0 / 60);
    allocations += scope.Count();
    ++frames;
    if (GameController::Instance()->state == PlayerState::Game) ++inPlay;
  }
  const double counted = static_cast<double>(frames ? frames : 1);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / counted;
  state.counters["in play %"] = 100.0 * static_cast<double>(inPlay) / counted;
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StageInPlayWithoutTheBot)
    ->ArgName("stage")
    ->DenseRange(1, StageCount)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

}  // namespace

SA_BENCHMARK_MAIN()
