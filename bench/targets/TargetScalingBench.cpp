// What one more target costs a frame: a stage with 1, 10, 100 and 1,000 extra targets, standing
// idle or falling as ragdolls, reported per target so that growth with the count shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"
#include "support/HeadlessGame.h"
#include "targets/RagdollController.h"
#include "targets/TargetController.h"

namespace {

using namespace sa;

constexpr const char* TargetPrefab = "prefabs/targets/Target";
constexpr const char* FloorPrefab = "prefabs/world/Floor";
// The crowd stands on its own floor beside the stage, two metres apart, so no two figures and
// nothing of the stage touch: each target costs what it costs alone.
constexpr float Spacing = 2;
constexpr int Columns = 32;
const Vec3 CrowdOrigin{400, 0, 400};
// Frames the game plays before anything is measured: the title comes up and settles.
constexpr int TitleFrames = 300;
// Frames measured without the crowd, for the stage's own cost, and frames given to the crowd
// before the count starts (its first step wakes every body and fills the caches).
constexpr int EmptyFrames = 120;
constexpr int SettleFrames = 30;
// Measured frames: two seconds, long enough for a fall from standing height and its landing.
constexpr int MeasuredFrames = 120;

double SecondsOfFrames(Engine& engine, int frames) {
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Tick(1.0 / 60);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

/// Builds `count` targets from the game's target prefab in a grid on a floor of their own.
Result<std::vector<TargetController*>> BuildCrowd(Engine& engine, int count) {
  World& world = engine.GetWorld();
  GameObject& crowd = world.CreateObject("Crowd");
  crowd.GetTransform().SetPosition(CrowdOrigin);
  // Built switched off and placed, then switched on: each figure wakes where it stands.
  crowd.SetActive(false);
  const int rows = (count + Columns - 1) / Columns;
  Result<GameObject*> floor = engine.Templates()->Instantiate(world, FloorPrefab, &crowd);
  if (!floor) return floor.GetError();
  // The prefab's floor is 10 x 10; it is scaled to reach under every row and column with a margin.
  const float width = Spacing * static_cast<float>(Columns + 2);
  const float depth = Spacing * static_cast<float>(rows + 2);
  floor.Value()->GetTransform().SetLocalPosition({width * 0.5f - 2 * Spacing, 0, depth * 0.5f - 2 * Spacing});
  floor.Value()->GetTransform().SetLocalScale({width / 10, 1, depth / 10});
  std::vector<TargetController*> targets;
  for (int i = 0; i < count; ++i) {
    Result<GameObject*> made = engine.Templates()->Instantiate(world, TargetPrefab, &crowd);
    if (!made) return made.GetError();
    GameObject& target = *made.Value();
    target.GetTransform().SetLocalPosition(
        {Spacing * static_cast<float>(i % Columns), 0, Spacing * static_cast<float>(i / Columns)});
    if (auto* controller = target.GetComponent<TargetController>()) targets.push_back(controller);
  }
  if (static_cast<int>(targets.size()) != count) return Error{"bench: a target copy has no TargetController"};
  crowd.SetActive(true);
  return targets;
}

/// The first argument is the number of targets added to stage 1 while its title waits (the
/// targets are not armed, so they stand in their idle animation); with the second argument 1
/// every one is switched to its ragdoll, as a hit does, right before the count starts, so the
/// measured frames are those of the fall and the landing. Reported: the frame (benchmark
/// time), the stage's own frame without the crowd (`empty frame us`), the cost each target adds
/// (`us/target`: the difference over the count) and allocations per frame.
void BM_TargetsInAStage(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool falling = state.range(1) != 0;
  bench::HeadlessGame game;
  if (!game.loaded) {
    state.SkipWithError(game.loaded.GetError().message.c_str());
    return;
  }
  Engine& engine = *game.engine;
  HeadlessRunner(engine).Run(TitleFrames);
  if (!GameController::Instance() || GameController::Instance()->state != PlayerState::MenuWait) {
    state.SkipWithError("the title did not come up");
    return;
  }
  const double emptyFrame = SecondsOfFrames(engine, EmptyFrames) / EmptyFrames;
  Result<std::vector<TargetController*>> crowd = BuildCrowd(engine, count);
  if (!crowd) {
    state.SkipWithError(crowd.GetError().message.c_str());
    return;
  }
  SecondsOfFrames(engine, SettleFrames);
  if (falling) {
    for (TargetController* target : crowd.Value()) {
      if (RagdollController* body = target->ragdoll.Get()) body->OnRagdoll();
    }
  }
  double seconds = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    bench::AllocationScope scope;
    const auto begin = std::chrono::steady_clock::now();
    engine.Tick(1.0 / 60);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    allocations += scope.Count();
  }
  const double frames = static_cast<double>(state.iterations());
  const double frame = seconds / frames;
  state.counters["empty frame us"] = emptyFrame * 1e6;
  state.counters["us/target"] = (frame - emptyFrame) * 1e6 / count;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.SetLabel(falling ? "falling" : "idle");
}
BENCHMARK(BM_TargetsInAStage)
    ->ArgNames({"targets", "ragdoll"})
    ->ArgsProduct({{1, 10, 100, 1000}, {0, 1}})
    ->Iterations(MeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

SA_BENCHMARK_MAIN()
