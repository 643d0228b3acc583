#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OffscreenGame.h"
#include "app/WindowedRunner.h"
#include "bot/ControlTapper.h"
#include "core/GameController.h"
#include "core/ObjectPoolingManager.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/components/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "progress/Progress.h"
#include "stages/BoomDrumcan.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"
#include "support/HeadlessGame.h"
#include "targets/TargetController.h"
#include "ui/MenuUiController.h"

namespace {

using namespace sa;

// Steady frames measured before the chain, and frames from its first blast on: the chain of ten
// runs for about a second and the bodies it throws settle within the next.
int QuietFrames() { return std::getenv("SA_BENCH_BRIEF") ? 10 : 180; }
int ChainFrames() { return std::getenv("SA_BENCH_BRIEF") ? 70 : 150; }
// The arena settles (crates and drums come to rest, the camera has left the title) first.
int SettleFrames() { return std::getenv("SA_BENCH_BRIEF") ? 20 : 180; }

// Stage 1's roof (its floor at y 1.6), played as level 7 so no tutorial card holds time. The
// agent stands at z -4.4 looking along +z; the arena is the width of the roof 13 units ahead,
// clear of the stage's own target, which keeps a life left so the stage is not won.
constexpr float Floor = 1.6f;
constexpr float DrumRow = 9;
constexpr int DrumCount = 10;
constexpr int RagdollCount = 20;
constexpr int CrateCount = 30;
constexpr const char* ArenaTarget = "ArenaTarget";

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

std::string ContentDir() {
  const char* source = std::getenv("SA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

/// What one frame cost: real time of the whole frame, the main thread's processor time in it
/// (which a busy machine's preemption does not inflate), and the heap allocations made in it.
struct FrameCost {
  double ms = 0;
  double cpuMs = 0;
  std::uint64_t allocations = 0;
  int drumsWentOff = 0;
};

/// Frame costs, and the figures the report gives of them.
struct Costs {
  std::vector<FrameCost> frames;
  float timeScale = 1;  ///< the game's time scale while they ran

  double Mean(double FrameCost::*of = &FrameCost::ms) const {
    double sum = 0;
    for (const FrameCost& frame : frames) sum += frame.*of;
    return frames.empty() ? 0 : sum / static_cast<double>(frames.size());
  }
  double Percentile(double p, double FrameCost::*of = &FrameCost::ms) const {
    std::vector<double> ms;
    for (const FrameCost& frame : frames) ms.push_back(frame.*of);
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * static_cast<double>(ms.size())))];
  }
  /// The dearest frame in which a drum went off.
  const FrameCost* DearestBlast() const {
    const FrameCost* dearest = nullptr;
    for (const FrameCost& frame : frames) {
      if (frame.drumsWentOff > 0 && (!dearest || frame.ms > dearest->ms)) dearest = &frame;
    }
    return dearest;
  }
  std::uint64_t MostAllocations() const {
    std::uint64_t most = 0;
    for (const FrameCost& frame : frames) most = std::max(most, frame.allocations);
    return most;
  }
  std::uint64_t Allocations() const {
    std::uint64_t all = 0;
    for (const FrameCost& frame : frames) all += frame.allocations;
    return all;
  }
};

/// From the splash to stage 1 in play, the way a player gets there: the title's start control,
/// then a touch on the field, lifted where it went down. False when the game never got there.
/// Play counts from the lift: until then the touch holds the game in its aiming slow motion.
bool ReachPlay(Engine& engine, const std::function<void()>& frame) {
  const auto until = [&](int limit, const std::function<bool()>& done) {
    for (int i = 0; i < limit && !done(); ++i) frame();
    return done();
  };
  const auto startControl = [&engine]() -> std::optional<Vec2> {
    const GameController* game = GameController::Instance();
    const MenuUiController* title = MenuUiController::Instance();
    const Button* control = title ? title->missionButton.Get() : nullptr;
    if (!game || game->state != PlayerState::MenuWait || !control) return std::nullopt;
    return bot::ControlTapper::TapPoint(engine.Ui(), control->GetGameObject());
  };
  if (!until(3600, [&] { return startControl().has_value(); })) return false;
  ScriptedFinger finger(engine.GetInput(), FingerSource::Touch);
  finger.Press(*startControl()).Release();
  until(90, [] { return false; });
  std::optional<Vec2> field;
  for (float y = 900; y <= 1900 && !field; y += 100) {
    if (!engine.Ui().IsOverElement({540, y})) field = Vec2{540, y};
  }
  if (!field) return false;
  finger.Press(*field).Release();
  const bool inPlay = until(300, [&finger] {
    const GameController* game = GameController::Instance();
    return finger.IsIdle() && game && game->state == PlayerState::Game;
  });
  until(30, [] { return false; });
  return inPlay;
}

/// The chain's arena on the stage: ten drums in a row across the roof, each within the blast of
/// the next two, twenty targets (ragdolls) in the rows before and behind them, every one within
/// a drum's kill range, and thirty light crates, loose bodies at rest, in and around the row.
/// Returns the drums from the end the chain starts at.
std::vector<BoomDrumcan*> BuildArena(Engine& engine, GameObject& stage) {
  World& world = engine.GetWorld();
  TemplateLibrary& templates = *engine.Templates();
  std::vector<BoomDrumcan*> drums;
  const auto across = [](int i, int count, float half) {
    return -half + 2 * half * static_cast<float>(i) / static_cast<float>(count - 1);
  };
  for (int i = 0; i < DrumCount; ++i) {
    auto drum = templates.Instantiate(world, "prefabs/props/Drum", &stage);
    if (!drum) continue;
    drum.Value()->GetTransform().SetPosition({across(i, DrumCount, 6), Floor, DrumRow});
    drums.push_back(drum.Value()->GetComponent<BoomDrumcan>());
  }
  for (int i = 0; i < RagdollCount; ++i) {
    auto target = templates.Instantiate(world, "prefabs/targets/Target", &stage);
    if (!target) continue;
    target.Value()->SetName(ArenaTarget);
    const float z = DrumRow + (i % 2 == 0 ? -1.3f : 1.3f);
    target.Value()->GetTransform().SetPosition({across(i, RagdollCount, 6.4f), Floor, z});
    target.Value()->GetTransform().SetEulerAngles({0, 180, 0});
  }
  const int layer = world.Layers().Find("Target");
  for (int i = 0; i < CrateCount; ++i) {
    const int row = i % 3;
    const float z = row == 0 ? DrumRow - 2.2f : row == 1 ? DrumRow : DrumRow + 2.2f;
    // The middle row stands in the gaps between the drums.
    const float x = row == 1 ? across(i / 3, 10, 6) + 0.66f : across(i / 3, 10, 6.6f);
    GameObject& crate = world.CreateObject("Crate", &stage);
    crate.GetTransform().SetPosition({x, Floor, z});
    if (layer >= 0) crate.SetLayer(layer);
    auto& look = crate.AddComponent<render::MeshRenderer>();
    look.size = {0.4f, 0.4f, 0.4f};
    look.offset = {0, 0.2f, 0};
    look.color = {0.62f, 0.45f, 0.25f, 1};
    crate.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, 0.2f, 0}, .size = {0.4f, 0.4f, 0.4f}});
    crate.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1});
  }
  std::sort(drums.begin(), drums.end(), [](const BoomDrumcan* a, const BoomDrumcan* b) {
    return a->GetTransform().Position().x < b->GetTransform().Position().x;
  });
  return drums;
}

/// The arena's targets still alive (the stage's own target, out of reach, is not counted).
int RagdollsStanding(const GameObject& stage) {
  int standing = 0;
  for (std::size_t i = 0; i < stage.ChildCount(); ++i) {
    const GameObject& child = stage.Child(i);
    const TargetController* target = child.GetComponent<TargetController>();
    if (target && child.Name() == ArenaTarget && !target->isDie) ++standing;
  }
  return standing;
}

int DrumsGoneOff(const std::vector<BoomDrumcan*>& drums) {
  return static_cast<int>(
      std::count_if(drums.begin(), drums.end(), [](const BoomDrumcan* drum) { return drum->isUse; }));
}

/// Plays the scenario on a game whose frames `frame` runs: into play, the arena built and
/// settled, the quiet frames, then the chain set off at the start of a frame and its frames.
/// False when it could not be played, with the reason in `why`.
bool PlayChain(Engine& engine, const std::function<void()>& frame, Costs& quiet, Costs& chain,
               std::string& why) {
  if (!ReachPlay(engine, frame)) {
    why = "stage 1 was not reached in play";
    return false;
  }
  Stage* stage = StageManager::Instance() ? StageManager::Instance()->CurrentStage() : nullptr;
  if (!stage) {
    why = "no current stage";
    return false;
  }
  const std::vector<BoomDrumcan*> drums = BuildArena(engine, stage->GetGameObject());
  if (drums.size() != DrumCount) {
    why = "the drum prefab did not load";
    return false;
  }
  // The shot that sets a drum off shows its muzzle flash first; so does the arena's, before
  // anything is measured, so the chain's first frame is not the first to draw particles.
  if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
    pools->GetParticleObject("Bullet", {0, Floor + 1.25f, -4});
  for (int i = 0; i < SettleFrames(); ++i) frame();

  const auto measure = [&](Costs& into, int frames, const std::function<void()>& before) {
    for (int i = 0; i < frames; ++i) {
      const int goneBefore = DrumsGoneOff(drums);
      const bench::AllocationScope allocations;
      const double cpuStart = ThreadCpuMs();
      const auto start = std::chrono::steady_clock::now();
      if (i == 0 && before) before();
      frame();
      const auto end = std::chrono::steady_clock::now();
      into.frames.push_back({std::chrono::duration<double, std::milli>(end - start).count(),
                             ThreadCpuMs() - cpuStart, allocations.Count(),
                             DrumsGoneOff(drums) - goneBefore});
    }
  };
  measure(quiet, QuietFrames(), nullptr);
  // The bullet's contact runs in the frame's physics step; setting the first drum off just
  // before the frame puts its blast in the same frame's cost.
  measure(chain, ChainFrames(), [&drums] { drums.front()->OnInteraction(); });
  chain.timeScale = engine.GetTime().TimeScale();
  if (const int standing = RagdollsStanding(stage->GetGameObject()); standing > 0) {
    why = std::to_string(standing) + " of the arena's targets outlived the chain";
    return false;
  }
  if (DrumsGoneOff(drums) != DrumCount) {
    why = "the chain stopped at " + std::to_string(DrumsGoneOff(drums)) + " of ten drums";
    return false;
  }
  const GameController* game = GameController::Instance();
  if (!game || game->state != PlayerState::Game) {
    why = "the stage left play during the chain";
    return false;
  }
  return true;
}

void Report(benchmark::State& state, const Costs& quiet, const Costs& chain) {
  const FrameCost* dearest = chain.DearestBlast();
  state.counters["time scale"] = chain.timeScale;
  state.counters["quiet ms"] = quiet.Mean();
  state.counters["quiet p95 ms"] = quiet.Percentile(0.95);
  state.counters["first blast ms"] = chain.frames.empty() ? 0 : chain.frames.front().ms;
  state.counters["dearest blast ms"] = dearest ? dearest->ms : 0;
  state.counters["drums in it"] = dearest ? dearest->drumsWentOff : 0;
  state.counters["blast/quiet"] = quiet.Mean() > 0 && dearest ? dearest->ms / quiet.Mean() : 0;
  state.counters["chain mean ms"] = chain.Mean();
  state.counters["chain p95 ms"] = chain.Percentile(0.95);
  state.counters["chain max ms"] = chain.Percentile(1.0);
  state.counters["quiet cpu ms"] = quiet.Mean(&FrameCost::cpuMs);
  state.counters["dearest blast cpu ms"] = dearest ? dearest->cpuMs : 0;
  state.counters["chain max cpu ms"] = chain.Percentile(1.0, &FrameCost::cpuMs);
  state.counters["quiet allocs/frame"] = quiet.frames.empty() ? 0
                                                              : static_cast<double>(quiet.Allocations()) /
                                                                    static_cast<double>(quiet.frames.size());
  state.counters["first blast allocs"] =
      chain.frames.empty() ? 0 : static_cast<double>(chain.frames.front().allocations);
  state.counters["most allocs in a chain frame"] = static_cast<double>(chain.MostAllocations());
  state.counters["chain allocs"] = static_cast<double>(chain.Allocations());
}

/// The chain's frames on the headless set-up (`support/HeadlessGame.h`: no renderer, no sound
/// device): logic, physics and animation. Each frame is 1/60 s of game time.
void BM_DrumChainHeadless(benchmark::State& state) {
  Costs quiet, chain;
  for (auto _ : state) {
    bench::HeadlessGame game;
    if (!game.loaded) {
      state.SkipWithError(game.loaded.GetError().message.c_str());
      break;
    }
    Progress progress(game.engine->Settings());
    progress.Set(Progress::CurrentStageNumber, 0);
    progress.Set(Progress::TotalStageNumber, 7);
    HeadlessRunner runner(*game.engine);
    std::string why;
    if (!PlayChain(
            *game.engine, [&runner] { runner.Run(1); }, quiet, chain, why)) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  Report(state, quiet, chain);
}
BENCHMARK(BM_DrumChainHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The same frames rendered at 540 x 1170 through the offscreen driver (EGL; llvmpipe on a
/// machine without a GPU), each a whole frame: logic, physics, animation, particles, the render
/// of the world and the interface, the GPU's work and the present.
void BM_DrumChainRendered(benchmark::State& state) {
  log::SetEcho(false);
  Costs quiet, chain;
  for (auto _ : state) {
    auto created = app::OffscreenGame::Create({.contentDir = ContentDir(), .width = 540, .height = 1170});
    if (!created) {
      state.SkipWithError(created.GetError().message.c_str());
      break;
    }
    app::OffscreenGame& game = *created.Value();
    Progress progress(game.GetEngine().Settings());
    progress.Set(Progress::CurrentStageNumber, 0);
    progress.Set(Progress::TotalStageNumber, 7);
    const auto frame = [&game] {
      game.Runner().RunFrame();
      game.GetRenderer().WaitForGpu();
    };
    std::string why;
    if (!PlayChain(game.GetEngine(), frame, quiet, chain, why)) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  Report(state, quiet, chain);
}
BENCHMARK(BM_DrumChainRendered)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

SA_BENCHMARK_MAIN()
