#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aiming/PlayerController.h"
#include "aiming/RoadScroll.h"
#include "app/OffscreenGame.h"
#include "app/WindowedRunner.h"
#include "core/ObjectPoolingManager.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "progress/Progress.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"
#include "support/HeadlessGame.h"
#include "support/StageInPlay.h"
#include "targets/CarController.h"
#include "targets/DrivePeople.h"
#include "targets/MonsterCarManager.h"
#include "targets/RideTargetController.h"

namespace {

using namespace sa;

// The cars' drive in (1.5 s) and the smoke they trail (5 s) make the entry; the steady frames
// that follow have the cars idling and the road scrolling under the agent.
int EntryFrames() { return std::getenv("SA_BENCH_BRIEF") ? 10 : 150; }
int SteadyFrames() { return std::getenv("SA_BENCH_BRIEF") ? 10 : 300; }

// Level 4 has no tutorial card. Its agent stands looking along +z; the road is laid across
// its view, 9 units ahead, with the cars in its two far lanes and the civilians in the near one.
constexpr int StageNumber = 4;
constexpr int CarCount = 4;
constexpr int CivilianCount = 2;
constexpr float RoadAhead = 9;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

std::string ContentDir() {
  const char* source = std::getenv("SA_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

struct FrameCost {
  double ms = 0;
  double cpuMs = 0;
  std::uint64_t allocations = 0;
};

struct Costs {
  std::vector<FrameCost> frames;

  double Mean(double FrameCost::*of = &FrameCost::ms) const {
    double sum = 0;
    for (const FrameCost& frame : frames) sum += frame.*of;
    return frames.empty() ? 0 : sum / static_cast<double>(frames.size());
  }
  double Percentile(double p, double FrameCost::*of = &FrameCost::ms) const {
    std::vector<double> values;
    for (const FrameCost& frame : frames) values.push_back(frame.*of);
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
  }
  double AllocationsPerFrame() const {
    std::uint64_t all = 0;
    for (const FrameCost& frame : frames) all += frame.allocations;
    return frames.empty() ? 0 : static_cast<double>(all) / static_cast<double>(frames.size());
  }
};

enum class Kind { Road, Foot };

/// What a stage of `kind` adds to the level's own stage: on the road, the scrolling road strip,
/// four enemy sedans that drive in with a riding target each, trailing smoke, and two civilian
/// cars that drive in and sway with a bystander aboard; on foot, four targets and two
/// bystanders standing where those would be. Returns the road strip (none on foot), or why not.
struct Built {
  Transform* road = nullptr;
  GameObject* cars = nullptr;
  std::vector<RideTargetController*> riders;
  std::vector<DrivePeople*> civilians;
  std::string why;
};

Built Build(Engine& engine, Stage& stage, Kind kind) {
  Built built;
  World& world = engine.GetWorld();
  TemplateLibrary& templates = *engine.Templates();
  GameObject& holder = world.CreateObject("BenchRoad", &stage.GetGameObject());
  const Vec3 agent = PlayerController::Instance()->GetTransform().Position();
  const Vec3 centre{agent.x, agent.y - 0.15f, agent.z + RoadAhead};
  const auto place = [&](const char* path, GameObject& under, const Vec3& at) -> GameObject* {
    auto made = templates.Instantiate(world, path, &under);
    if (!made) {
      built.why = made.GetError().message;
      return nullptr;
    }
    made.Value()->GetTransform().SetPosition(at);
    return made.Value();
  };
  const auto lane = [&](int i) {
    return Vec3{centre.x - 7.5f + 5.0f * static_cast<float>(i % CarCount), centre.y,
                centre.z + (i % 2 == 0 ? 1.65f : 4.95f)};
  };
  const auto civilianAt = [&](int i) {
    return Vec3{centre.x - 4 + 8.0f * static_cast<float>(i), centre.y, centre.z - 1.65f};
  };

  if (kind == Kind::Foot) {
    for (int i = 0; i < CarCount; ++i) place("prefabs/targets/Target", holder, lane(i));
    for (int i = 0; i < CivilianCount; ++i) place("prefabs/targets/Bystander", holder, civilianAt(i));
    return built;
  }
  GameObject* road = place("prefabs/vehicles/RoadStrip", holder, centre);
  if (!road) return built;
  built.road = &road->GetTransform();
  GameObject& cars = world.CreateObject("Cars", &holder);
  for (int i = 0; i < CarCount; ++i) {
    // Each drives in from 10 units back along its lane, from the right or the left in turn.
    GameObject* car = place("prefabs/vehicles/EnemySedan", cars, lane(i) - Vec3{10, 0, 0});
    if (!car) return built;
    CarController& controller = *car->GetComponent<CarController>();
    controller.totalCount = 1;
    controller.inType = i % 2 == 0 ? InType::Right : InType::Left;
    controller.targetPoint = car->GetTransform().LocalPosition() + Vec3{10, 0, 0};
  }
  built.cars = &cars;
  for (int i = 0; i < CarCount; ++i) {
    GameObject* rider = place("prefabs/targets/RideTarget", holder, lane(i) - Vec3{10, 0, 0});
    if (!rider) return built;
    built.riders.push_back(rider->GetComponent<RideTargetController>());
  }
  for (int i = 0; i < CivilianCount; ++i) {
    GameObject* car = place("prefabs/vehicles/CivilianCar", holder, civilianAt(i) - Vec3{12, 0, 0});
    if (!car) return built;
    DrivePeople& drive = *car->GetComponent<DrivePeople>();
    drive.point = civilianAt(i);
    GameObject* passengers = car->FindChild("Passengers");
    GameObject* passenger =
        place("prefabs/targets/Bystander", *passengers, civilianAt(i) - Vec3{12.3f, -0.35f, 0});
    if (!passenger) return built;
    built.civilians.push_back(&drive);
  }
  return built;
}

/// Plays one stage of `kind` on a game whose frames `frame` runs: level 4 in play, the stage's
/// additions built and a frame run, then (on the road) the road loop started, the riders seated
/// and the civilians set off at the start of the first entry frame.
bool Play(Engine& engine, const std::function<void()>& frame, Kind kind, Costs& entry, Costs& steady,
          std::string& why) {
  if (auto started = bench::StartStageUntouched(engine, StageNumber); !started) {
    why = started.GetError().message;
    return false;
  }
  Stage* stage = StageManager::Instance() ? StageManager::Instance()->CurrentStage() : nullptr;
  if (!stage) {
    why = "no current stage";
    return false;
  }
  Built built = Build(engine, *stage, kind);
  if (!built.why.empty()) {
    why = built.why;
    return false;
  }
  // Each instantiation leaves its building holder beside the copy until the frame ends; the
  // cars' manager, which takes its children on its first frame, comes once they are gone.
  frame();
  if (built.cars) stage->monsterCarManager = &built.cars->AddComponent<MonsterCarManager>();
  // The muzzle flash's particles are drawn once before anything is measured, as in play.
  if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
    pools->GetParticleObject("Bullet", PlayerController::Instance()->GetTransform().Position());
  for (int i = 0; i < 30; ++i) frame();

  const auto measure = [&](Costs& into, int frames, const std::function<void()>& before) {
    for (int i = 0; i < frames; ++i) {
      const bench::AllocationScope allocations;
      const double cpuStart = ThreadCpuMs();
      const auto start = std::chrono::steady_clock::now();
      if (i == 0 && before) before();
      frame();
      const auto end = std::chrono::steady_clock::now();
      into.frames.push_back({std::chrono::duration<double, std::milli>(end - start).count(),
                             ThreadCpuMs() - cpuStart, allocations.Count()});
    }
  };
  measure(entry, EntryFrames(), [&built] {
    if (built.road) RoadScroll::Loop(*built.road);
    for (RideTargetController* rider : built.riders) rider->Setting();
    for (DrivePeople* civilian : built.civilians) civilian->Setting();
  });
  measure(steady, SteadyFrames(), nullptr);
  if (kind == Kind::Road) {
    const int seated =
        static_cast<int>(std::count_if(built.riders.begin(), built.riders.end(),
                                       [](const RideTargetController* rider) { return rider->car; }));
    if (seated != CarCount) {
      why = std::to_string(seated) + " of the riders found a car";
      return false;
    }
    if (built.road->LocalPosition().x > -1) {
      why = "the road did not scroll";
      return false;
    }
  }
  if (StageManager::Instance()->currentStageFailed) {
    why = "the stage failed while it was measured";
    return false;
  }
  return true;
}

void Report(benchmark::State& state, const Costs& entry, const Costs& steady) {
  state.counters["entry ms"] = entry.Mean();
  state.counters["entry p95 ms"] = entry.Percentile(0.95);
  state.counters["steady ms"] = steady.Mean();
  state.counters["steady p95 ms"] = steady.Percentile(0.95);
  state.counters["steady max ms"] = steady.Percentile(1.0);
  state.counters["steady cpu ms"] = steady.Mean(&FrameCost::cpuMs);
  state.counters["entry allocs/frame"] = entry.AllocationsPerFrame();
  state.counters["steady allocs/frame"] = steady.AllocationsPerFrame();
}

void Headless(benchmark::State& state, Kind kind) {
  Costs entry, steady;
  for (auto _ : state) {
    bench::HeadlessGame game;
    if (!game.loaded) {
      state.SkipWithError(game.loaded.GetError().message.c_str());
      break;
    }
    HeadlessRunner runner(*game.engine);
    std::string why;
    if (!Play(
            *game.engine, [&runner] { runner.Run(1); }, kind, entry, steady, why)) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  Report(state, entry, steady);
}

void Rendered(benchmark::State& state, Kind kind) {
  log::SetEcho(false);
  Costs entry, steady;
  for (auto _ : state) {
    auto created = app::OffscreenGame::Create({.contentDir = ContentDir(), .width = 540, .height = 1170});
    if (!created) {
      state.SkipWithError(created.GetError().message.c_str());
      break;
    }
    app::OffscreenGame& game = *created.Value();
    const auto frame = [&game] {
      game.Runner().RunFrame();
      game.GetRenderer().WaitForGpu();
    };
    std::string why;
    if (!Play(game.GetEngine(), frame, kind, entry, steady, why)) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  Report(state, entry, steady);
}

/// Headless (no renderer, no sound device): logic, physics, animation, tweens. 1/60 s a frame.
void BM_RoadStageHeadless(benchmark::State& state) { Headless(state, Kind::Road); }
BENCHMARK(BM_RoadStageHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
/// The same level with as many targets and bystanders standing on foot, no road and no cars.
void BM_FootStageHeadless(benchmark::State& state) { Headless(state, Kind::Foot); }
BENCHMARK(BM_FootStageHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
/// Whole frames rendered at 540 x 1170 through the offscreen driver (llvmpipe without a GPU).
void BM_RoadStageRendered(benchmark::State& state) { Rendered(state, Kind::Road); }
BENCHMARK(BM_RoadStageRendered)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FootStageRendered(benchmark::State& state) { Rendered(state, Kind::Foot); }
BENCHMARK(BM_FootStageRendered)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

SA_BENCHMARK_MAIN()
