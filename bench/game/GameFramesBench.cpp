#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/OffscreenGame.h"
#include "app/ScreenCapture.h"
#include "app/WindowedRunner.h"
#include "bot/Autoplayer.h"
#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"

namespace {

using namespace sa;

// Frames measured from the middle of the first stroke: six seconds of play at 1/60 s a frame,
// the rest of the stroke, the bullet's flight and the shots after it. The short run under CTest
// (SA_BENCH_BRIEF) takes a few: a sanitizer build plays a frame of this in tenths of a second.
int MeasuredFrames() { return std::getenv("SA_BENCH_BRIEF") ? 5 : 360; }

std::string ContentDir() {
  const char* source = std::getenv("SA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

/// The game's own frames at 540 x 1170 through the offscreen driver (EGL; Mesa's llvmpipe on a
/// machine without a GPU), the built-in autoplayer playing the stage given as the first argument.
/// The run is brought to the middle of the first stroke the way a screenshot run is; from there
/// each iteration is one whole frame: input, game logic, physics, animation, the render of the
/// world and the interface, the GPU's work and the present. The second argument 0 turns the
/// shadow pass off, to show its share of the frame.
void BM_GameFrameInPlay(benchmark::State& state) {
  log::SetEcho(false);
  const int stage = static_cast<int>(state.range(0));
  const bool shadows = state.range(1) != 0;
  auto created = app::OffscreenGame::Create({.contentDir = ContentDir(), .width = 540, .height = 1170});
  if (!created) {
    state.SkipWithError(created.GetError().message.c_str());
    return;
  }
  app::OffscreenGame& game = *created.Value();
  if (!shadows) {
    render::Lighting lighting = game.GetRenderer().GetLighting();
    lighting.shadowStrength = 0;
    game.GetRenderer().SetLighting(lighting);
  }
  app::ScreenCapture capture(game.GetEngine(), {.screen = app::Screen::Stroke, .stage = stage});
  if (auto reached = capture.RunUntilReady(game.Runner(), app::ScreenCapture::DefaultFrameBudget); !reached) {
    state.SkipWithError(reached.GetError().message.c_str());
    return;
  }
  const bot::Autoplayer* player = capture.Player();
  game.GetRenderer().WaitForGpu();

  double aiming = 0;
  double flight = 0;
  double inPlay = 0;
  std::uint64_t allocations = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const sa::bench::AllocationScope scope;
    game.Runner().RunFrame();
    allocations += scope.Count();
    // What the frame asked of the GPU is done before the next one starts.
    game.GetRenderer().WaitForGpu();
    if (player->CurrentActivity() == bot::Autoplayer::Activity::Stroking) ++aiming;
    if (player->CurrentActivity() == bot::Autoplayer::Activity::Watching) ++flight;
    const GameController* controller = GameController::Instance();
    if (controller && controller->state == PlayerState::Game) ++inPlay;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double frames = static_cast<double>(state.iterations());
  const render::FrameStats& stats = game.GetRenderer().LastFrameStats();
  state.counters["frames/s"] = seconds > 0 ? frames / seconds : 0;
  state.counters["aiming %"] = 100 * aiming / frames;
  state.counters["flight %"] = 100 * flight / frames;
  state.counters["in play %"] = 100 * inPlay / frames;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["meshes"] = stats.meshes;
  state.counters["drawCalls"] = stats.drawCalls;
  state.SetLabel(std::string(game.GetWindow().GlRendererName()));
}
BENCHMARK(BM_GameFrameInPlay)
    ->ArgNames({"stage", "shadows"})
    // Stage 3 is the plainest; 15 has the most meshes and 16 the dearest frames.
    ->Args({3, 1})
    ->Args({15, 1})
    ->Args({16, 1})
    ->Args({16, 0})
    ->Iterations(MeasuredFrames())
    ->Unit(benchmark::kMillisecond)
    // Real time is the frame time; the CPU column is the whole process, llvmpipe's raster
    // threads included, which tells a loaded machine from a slow frame.
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

SA_BENCHMARK_MAIN()
