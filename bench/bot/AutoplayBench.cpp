#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

#include "bot/AutoplayRunner.h"
#include "core/GameBehaviours.h"
#include "core/GameComponents.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "support/AllocationCounter.h"

namespace {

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

/// The game as the app builds it (content, behaviours, animators, an engine with the start
/// scene loaded), without a renderer or a sound device.
struct HeadlessGame {
  std::string contentDir;
  sa::ComponentRegistry registry;
  std::unique_ptr<sa::TemplateLibrary> templates;
  sa::StateBehaviourRegistry behaviours;
  std::unique_ptr<sa::AnimatorLibrary> animators;
  std::unique_ptr<sa::Engine> engine;

  HeadlessGame() {
    sa::log::SetEcho(false);
    const char* source = std::getenv("SA_SOURCE_DIR");
    contentDir = std::string(source ? source : ".") + "/content";
    RegisterGameComponents(registry);
    templates = std::make_unique<sa::TemplateLibrary>(contentDir, registry);
    RegisterGameBehaviours(behaviours);
    animators = std::make_unique<sa::AnimatorLibrary>(contentDir, behaviours);
    engine = std::make_unique<sa::Engine>();
    engine->SetTemplates(*templates);
    engine->Animation().SetLibrary(animators.get());
    (void)engine->Scenes().LoadScene("Splash");
  }
  ~HeadlessGame() {
    engine->GetWorld().DestroyAll();
    engine->Animation().SetLibrary(nullptr);
  }
};

/// The game's stages 1 to 3 played by the autoplayer headless (logic, physics, animation; no
/// renderer): frames per second of the whole run, and allocations per in-play frame.
void BM_AutoplayStagesOneToThree(benchmark::State& state) {
  std::uint64_t frames = 0;
  double seconds = 0;
  PlayFrameCounter counter;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<HeadlessGame>();
    sa::Engine& engine = *game->engine;
    engine.AddSystem(counter);
    std::ostringstream out;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    const int exitCode = sa::bot::RunAutoplay(engine, 1, 3, out);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    frames += engine.GetTime().FrameCount();
    state.PauseTiming();
    if (exitCode != 0) state.SkipWithError("the autoplayer did not clear stages 1 to 3");
    engine.RemoveSystem(counter);
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames/s"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
  state.counters["allocs/play frame"] = counter.playFrames ? static_cast<double>(counter.playAllocations) /
                                                                 static_cast<double>(counter.playFrames)
                                                           : 0;
}
BENCHMARK(BM_AutoplayStagesOneToThree)->Unit(benchmark::kMillisecond)->Iterations(1);

/// A stage in play with nobody touching the screen: the targets' gauges fill and they fire.
/// Allocations per frame of the game alone, without the bot's planning.
void BM_StageInPlayWithoutTheBot(benchmark::State& state) {
  HeadlessGame game;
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
  engine->GetWorld().DestroyAll();
  engine->Animation().SetLibrary(nullptr);
}
BENCHMARK(BM_StageInPlayWithoutTheBot)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
