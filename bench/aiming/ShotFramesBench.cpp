#include <benchmark/benchmark.h>

#include <optional>

#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/StrokeMapping.h"
#include "aiming/TouchEvents.h"
#include "bot/ControlTapper.h"
#include "bot/ShotPlanner.h"
#include "bot/TargetPicker.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/ui/Button.h"
#include "support/AllocationCounter.h"
#include "support/BenchMain.h"
#include "support/HeadlessGame.h"
#include "ui/MenuUiController.h"
#include "ui/TutorialPanel.h"

namespace {

/// Allocations of the game's own frames while a stroke is drawn, while the agent's firing move
/// plays and while the bullet flies, and of the moments between them: the launch (its first two
/// frames: the pooled bullet comes out, its body joins the physics world and takes its first
/// step, its path's curve is built) and the impact (the frame a life is taken: blood, the death
/// sound, the victory cut-scene). Once the last life is taken the frames are the victory's and
/// are not counted. The shot is planned
/// before counting starts and fed through a scripted finger, so nothing of the autoplayer's
/// planning is counted: only what a player's frames cost.
struct PhaseCounts {
  std::uint64_t aimingFrames = 0;
  std::uint64_t aimingAllocations = 0;
  std::uint64_t firingFrames = 0;
  std::uint64_t firingAllocations = 0;
  std::uint64_t flightFrames = 0;
  std::uint64_t flightAllocations = 0;
  std::uint64_t launches = 0;
  std::uint64_t launchAllocations = 0;
  std::uint64_t impacts = 0;
  std::uint64_t impactAllocations = 0;
};

enum class Phase { Other, Aiming, Firing, Flight };

Phase CurrentPhase() {
  if (TouchEvents::isTouchDown) return Phase::Aiming;
  const PlayerController* player = PlayerController::Instance();
  if (!player) return Phase::Other;
  if (player->state == STATE::FIRE) return Phase::Firing;
  for (const sa::Ref<sa::GameObject>& fired : player->playerBullet) {
    if (fired && fired->ActiveSelf()) return Phase::Flight;
  }
  return Phase::Other;
}

std::int32_t LivesLeft() {
  const TargetManager* targets = TargetManager::Instance();
  return targets ? targets->targetCount : 0;
}

/// Plays stage 1's one shot from the title: the title's start, a touch on the field that starts
/// the stage, the tutorial card tapped away, then the planned stroke. Returns false when the
/// game never reached the title or the stage, or no shot could be planned.
bool PlayOneShot(sa::Engine& engine, PhaseCounts& counts) {
  sa::HeadlessRunner runner(engine);
  // Not `StageManager::Instance()`, which would make a stray manager during the splash.
  // Until the title accepts input: the game waits on it and the loading overlay has gone.
  runner.Run(3600, [&engine] {
    const StageManager* stages = engine.GetWorld().FindObjectOfType<StageManager>();
    const GameController* game = GameController::Instance();
    if (!(stages && stages->CurrentStage() && game && game->state == PlayerState::MenuWait)) return true;
    const MenuUiController* title = MenuUiController::Instance();
    const sa::Button* control = title ? title->missionButton.Get() : nullptr;
    return !(control && sa::bot::ControlTapper::TapPoint(engine.Ui(), control->GetGameObject()));
  });
  // The title's start control leads into the stage; the shot is planned once it is in play.
  const MenuUiController* menu = MenuUiController::Instance();
  const sa::Button* start = menu ? menu->missionButton.Get() : nullptr;
  const std::optional<sa::Vec2> startPoint =
      start ? sa::bot::ControlTapper::TapPoint(engine.Ui(), start->GetGameObject()) : std::nullopt;
  if (!startPoint) return false;
  sa::ScriptedFinger finger(engine.GetInput(), sa::FingerSource::Touch);
  finger.Press(*startPoint).Release();
  runner.Run(90);
  // A touch lifted where it went down starts the stage without a shot. Up the middle of the
  // screen, the first spot that is not on the interface is on the field.
  std::optional<sa::Vec2> field;
  for (float y = 900; y <= 1900 && !field; y += 100) {
    if (!engine.Ui().IsOverElement({540, y})) field = sa::Vec2{540, y};
  }
  if (!field) return false;
  finger.Press(*field).Release();
  // Stage 1 opens with a tutorial card, which holds time until a tap closes it.
  for (int frame = 0; frame < 600; ++frame) {
    runner.Run(1);
    const TutorialPanel* tutorial = TutorialPanel::Instance();
    const bool cardOpen = tutorial && tutorial->isPanelOpen;
    if (!cardOpen && GameController::Instance()->state == PlayerState::Game) break;
    if (!cardOpen || !finger.IsIdle()) continue;
    // A tap before the card has finished opening does nothing; the next one will close it.
    runner.Run(30);
    if (const std::optional<sa::Vec2> bare = sa::bot::ControlTapper::InertPoint(engine.Ui())) {
      finger.Press(*bare).Release();
    }
  }
  if (GameController::Instance()->state != PlayerState::Game) return false;
  runner.Run(30);
  const DrawCurveShotController* recorder = DrawCurveShotController::Instance();
  if (!recorder) return false;
  const sa::bot::ShotPlannerDef def;
  sa::Result<StrokeMapping> mapping = recorder->MappingAt(def.stroke.preferredTouchDown);
  if (!mapping) return false;
  const auto targets = sa::bot::TargetPicker::Living(engine.GetWorld(), mapping.Value().Gun());
  if (targets.empty() || !targets.front().object) return false;
  sa::UiSystem& ui = engine.Ui();
  const sa::bot::StrokePlanner::InterfaceTest overInterface = [&ui](sa::Vec2 point) {
    return ui.IsOverElement(point);
  };
  sa::Result<sa::bot::ShotPlan> shot = sa::bot::ShotPlanner::Plan(
      engine.Physics(), mapping.Value(), *targets.front().object.Get(), overInterface, def);
  if (!shot) return false;

  const sa::bot::StrokePlan& stroke = shot.Value().stroke;
  finger.Press(stroke.touchDown);
  for (const sa::Vec2& move : stroke.moves) finger.MoveTo(move, 1);
  finger.Release();

  bool fired = false;
  bool launching = false;
  for (int frame = 0; frame < 3000; ++frame) {
    const Phase before = CurrentPhase();
    const std::int32_t livesBefore = LivesLeft();
    const std::uint64_t start = sa::bench::AllocationCount();
    engine.Tick(1.0 / 60);
    const std::uint64_t allocations = sa::bench::AllocationCount() - start;
    const bool hit = LivesLeft() != livesBefore;
    // A frame belongs to the phase it ran in: the one that started it and still held at its end.
    const Phase after = CurrentPhase();
    if (before == after && before == Phase::Aiming) {
      ++counts.aimingFrames;
      counts.aimingAllocations += allocations;
    } else if (before == after && before == Phase::Firing) {
      ++counts.firingFrames;
      counts.firingAllocations += allocations;
    } else if (before == Phase::Flight && hit) {
      ++counts.impacts;
      counts.impactAllocations += allocations;
    } else if (before == after && before == Phase::Flight && LivesLeft() == 0) {
      // The stage is won: what follows is the victory's, not the flight's.
    } else if (before == after && before == Phase::Flight && !launching) {
      ++counts.flightFrames;
      counts.flightAllocations += allocations;
    } else if (before == after && before == Phase::Flight) {
      // The launch's second frame: the body's first physics step and the path's curve built.
      counts.launchAllocations += allocations;
      launching = false;
    } else if (after == Phase::Flight) {
      ++counts.launches;
      counts.launchAllocations += allocations;
      launching = true;
    }
    if (after == Phase::Flight) fired = true;
    if (fired && after == Phase::Other && finger.IsIdle()) break;
  }
  return fired;
}

double PerFrame(std::uint64_t allocations, std::uint64_t frames) {
  return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

/// Stage 1 from the title, one shot: allocations per aiming, firing and flight frame, and of the
/// launch and the impact.
void BM_ShotFrames(benchmark::State& state) {
  PhaseCounts counts;
  for (auto _ : state) {
    sa::bench::HeadlessGame game;
    if (!game.loaded) {
      state.SkipWithError(game.loaded.GetError().message.c_str());
      break;
    }
    if (!PlayOneShot(*game.engine, counts)) {
      state.SkipWithError("stage 1's shot could not be played");
      break;
    }
  }
  state.counters["aiming frames"] = static_cast<double>(counts.aimingFrames);
  state.counters["allocs/aiming frame"] = PerFrame(counts.aimingAllocations, counts.aimingFrames);
  state.counters["firing frames"] = static_cast<double>(counts.firingFrames);
  state.counters["allocs/firing frame"] = PerFrame(counts.firingAllocations, counts.firingFrames);
  state.counters["flight frames"] = static_cast<double>(counts.flightFrames);
  state.counters["allocs/flight frame"] = PerFrame(counts.flightAllocations, counts.flightFrames);
  state.counters["allocs/launch"] = PerFrame(counts.launchAllocations, counts.launches);
  state.counters["allocs/impact"] = PerFrame(counts.impactAllocations, counts.impacts);
}
BENCHMARK(BM_ShotFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

SA_BENCHMARK_MAIN()
