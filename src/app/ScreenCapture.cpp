#include "app/ScreenCapture.h"

#include <vector>

#include "app/WindowedRunner.h"
#include "bot/Autoplayer.h"
#include "bot/ControlTapper.h"
#include "camera/VirtualCameraManager.h"
#include "core/GameController.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"
#include "progress/Progress.h"
#include "stages/ExplosiveDrum.h"
#include "stages/Reinforcement.h"
#include "stages/WindowController.h"
#include "targets/BoomTruckController.h"
#include "targets/CarController.h"
#include "ui/AgentSkinPanel.h"
#include "ui/ShownScreen.h"
#include "ui/WorldCanvasController.h"

namespace sa::app {
namespace {

// Frames the title's fades (0.3 s) and the menu bar's slide (0.4 s) take, with a margin.
constexpr int TitleSettleFrames = 45;
// Panels open with 0.5 s scales and fades, the pause panel's controls one after another.
constexpr int PanelSettleFrames = 60;
// The failed panel fades its banner and level in over a full second after its backing.
constexpr int FailedSettleFrames = 90;
// The view blends from the title camera to the stage camera after the title's start.
constexpr int CameraBlendFrames = 60;
// The victory lens closes in over 1.2 s of game time, which runs at 0.75 after the last kill.
constexpr int VictoryCloseFrames = 110;
// Long enough for the bullet camera to leave the agent, short of a near target's fall.
constexpr int LastShotFlightFrames = 30;
// Shards thrown from the agent's leap are still near the pane a few frames on.
constexpr int ShatterFrames = 10;
// A load hung above heads takes about 40 frames to land; this is a third of the way down.
constexpr int DropFrames = 14;
// The flash and fireball of a blast are up, and a drum it reached 0.2 s later is going off.
constexpr int BlastFrames = 14;
// An enemy car's drive in takes 90 frames; a little under half way it is still turning in.
constexpr int CarInFrames = 40;
// Frames the interface gets to answer a tap before the next step is looked at.
constexpr int TapPauseFrames = 12;
// A tutorial card needs about 0.7 s of real time before a tap closes it.
constexpr int TutorialPauseFrames = 30;

const GameController* Game() { return GameController::Instance(); }

bool InState(PlayerState state) {
  const GameController* game = Game();
  return game && game->state == state;
}

bool Showing(UiScreen screen) { return ShownScreen::Now().screen == screen; }

// The title's start control while the title shows it.
const GameObject* TitleStart() {
  const ShownScreen shown = ShownScreen::Now();
  return shown.screen == UiScreen::Title ? shown.advance : nullptr;
}
const GameObject* Corner() { return ShownScreen::Now().corner; }
const GameObject* AgentsControl() { return ShownScreen::Now().agents; }

bool TitleUp() { return TitleStart() != nullptr; }

bool PromptUp() { return Showing(UiScreen::Prompt); }

bool PausableInPlay() { return InState(PlayerState::Game) && ShownScreen::Now().cornerPauses; }

bool PauseOpen() { return Showing(UiScreen::Pause); }

bool SettingsOpen() { return Showing(UiScreen::Settings); }

bool AgentsOpen() { return Showing(UiScreen::Agents); }

bool FailedOpen() { return Showing(UiScreen::Failed); }

// The last kill has cleared the stage: the victory cut-scene starts on that frame.
bool Won() {
  const TargetManager* targets = TargetManager::Instance();
  return InState(PlayerState::End) && targets && targets->targetCount == 0;
}

// The last shot is in the air with the camera on it (the frame comes up with the camera).
bool RidingTheLastShot() {
  const VirtualCameraManager* cameras = VirtualCameraManager::Instance();
  const TargetManager* targets = TargetManager::Instance();
  return cameras && cameras->GetLastAction() && targets && targets->targetCount > 0;
}

// True when some `T` under `object` (itself included, inactive ones too) satisfies `holds`.
template <typename T, typename Holds>
bool AnyUnder(const GameObject& object, const Holds& holds) {
  if (const T* found = object.GetComponent<T>(); found && holds(*found)) return true;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (AnyUnder<T>(object.Child(i), holds)) return true;
  }
  return false;
}

const Stage* PlayedStage() {
  const StageManager* stages = StageManager::Existing();
  return stages ? stages->CurrentStage() : nullptr;
}

template <typename T, typename Holds>
bool AnyInStage(const Holds& holds) {
  const Stage* stage = PlayedStage();
  return stage && AnyUnder<T>(stage->GetGameObject(), holds);
}

bool WindowShattered() {
  return AnyInStage<WindowController>([](const WindowController& window) { return window.isUse; });
}

// Dropped: its body let go of, and not yet landed.
bool LoadFalling() {
  return AnyInStage<Reinforcement>([](const Reinforcement& load) {
    const Rigidbody* body = load.rb.Get();
    return !load.isUse && body && !body->IsKinematic();
  });
}

std::string NoProp(Screen screen) {
  // Nothing to say before the game scene has set its stage up.
  if (!PlayedStage()) return {};
  const bool window = screen == Screen::Shatter;
  const auto any = [](const auto&) { return true; };
  if (window ? AnyInStage<WindowController>(any) : AnyInStage<Reinforcement>(any)) return {};
  return window ? "the stage has no window (WindowController)"
                : "the stage has no hanging load (Reinforcement)";
}

// An explosive drum of the stage has gone off.
bool DrumWentOff() {
  return AnyInStage<ExplosiveDrum>([](const ExplosiveDrum& drum) { return drum.isUse; });
}

std::string NoDrum() {
  if (!PlayedStage() || AnyInStage<ExplosiveDrum>([](const ExplosiveDrum&) { return true; })) return {};
  return "the stage has no explosive drum (BoomDrumcan or DropBoomDrumcan)";
}

// An enemy car of the stage is driving in (its drive is under way, it has not yet left).
bool CarDrivingIn() {
  return AnyInStage<CarController>(
      [](const CarController& car) { return car.getout.IsPlaying() && !car.isGetout; });
}

std::string NoCar() {
  if (!PlayedStage() || AnyInStage<CarController>([](const CarController&) { return true; })) return {};
  return "the stage has no enemy car (CarController)";
}

// The load of an explosive truck of the stage has gone off.
bool TruckWentOff() {
  return AnyInStage<BoomTruckController>([](const BoomTruckController& truck) {
    const Interaction* load = truck.interaction.Get();
    return load && load->isUse;
  });
}

std::string NoTruck() {
  if (!PlayedStage() || AnyInStage<BoomTruckController>([](const BoomTruckController&) { return true; }))
    return {};
  return "the stage has no explosive truck (BoomTruckController)";
}

// The card has finished opening: a tap would now close it.
bool CardOpen() {
  const ShownScreen shown = ShownScreen::Now();
  return shown.screen == UiScreen::TutorialCard && shown.advance;
}

bool ClearedWithNext() {
  const ShownScreen shown = ShownScreen::Now();
  return shown.screen == UiScreen::Cleared && shown.advance;
}

// Targets fill their attack gauges on the world-space canvas; without it they never fire.
std::string TargetsCannotFire() {
  if (!InState(PlayerState::Game) || WorldCanvasController::Instance()) return {};
  return "targets cannot fire: the game scene has no world-space canvas (WorldCanvasController) for their "
         "attack gauges";
}

std::string NoAgentPanel() {
  if (AgentSkinPanel::Instance()) return {};
  return "the game scene has no agent panel (AgentSkinPanel)";
}

}  // namespace

ScreenCapture::ScreenCapture(Engine& engine, const ScreenCaptureDef& def)
    : engine(engine), def(def), finger(engine.GetInput()), steps(StepsTo(def.screen)) {
  if (def.stage > 0) {
    // The stage manager starts from the stored slot and level, as it does for a returning player.
    Progress progress(engine.Settings());
    progress.Set(Progress::CurrentStageNumber, def.stage - 1);
    progress.Set(Progress::TotalStageNumber, def.stage);
  }
  engine.AddSystem(*this);
}

ScreenCapture::~ScreenCapture() { engine.RemoveSystem(*this); }

ScreenCapture::Step ScreenCapture::Until(std::string what, std::function<bool()> done,
                                         std::function<std::string()> blocked) {
  return {.kind = StepKind::Until,
          .what = std::move(what),
          .done = std::move(done),
          .blocked = std::move(blocked)};
}

ScreenCapture::Step ScreenCapture::Tap(std::string what, std::function<const GameObject*()> control,
                                       std::function<std::string()> blocked) {
  return {.kind = StepKind::Tap,
          .what = std::move(what),
          .blocked = std::move(blocked),
          .control = std::move(control)};
}

ScreenCapture::Step ScreenCapture::TapField(std::string what) {
  return {.kind = StepKind::TapField, .what = std::move(what)};
}

ScreenCapture::Step ScreenCapture::Settle(std::string what, int frames) {
  return {.kind = StepKind::Settle, .what = std::move(what), .frames = frames};
}

ScreenCapture::Step ScreenCapture::Autoplay(std::string what) {
  return {.kind = StepKind::Autoplay, .what = std::move(what)};
}

std::vector<ScreenCapture::Step> ScreenCapture::StepsTo(Screen screen) {
  std::vector<Step> way{Until("the title's start control to show", TitleUp)};
  // Into play without a shot: the title's start, then a touch lifted where it went down.
  const auto startStageUntil = [&way](std::function<bool()> started, std::string what) {
    way.push_back(Tap("the title's start control to take a press", TitleStart));
    way.push_back(Until("the start prompt to show", PromptUp));
    way.push_back(Settle("the view to blend to the stage", CameraBlendFrames));
    way.push_back(TapField("a bare spot of the field to touch"));
    way.push_back(Until(std::move(what), std::move(started)));
  };
  const auto startStage = [&startStageUntil] {
    startStageUntil(PausableInPlay, "the stage to start after the touch on the field");
  };
  switch (screen) {
    case Screen::Title:
      // The loading overlay covers the title for its first two seconds.
      way.push_back(Until("the title's start control to take a press", [this] {
        const GameObject* control = TitleStart();
        return control && bot::ControlTapper::TapPoint(engine.Ui(), *control).has_value();
      }));
      way.push_back(Settle("the title to settle", TitleSettleFrames));
      break;
    case Screen::Settings:
      way.push_back(Tap("the corner button to take a press", Corner));
      way.push_back(Until("the settings panel to open", SettingsOpen));
      way.push_back(Settle("the settings panel to settle", PanelSettleFrames));
      break;
    case Screen::Agents:
      way.push_back(Tap("the agents control to take a press", AgentsControl, NoAgentPanel));
      way.push_back(Until("the agent panel to open", AgentsOpen));
      way.push_back(Settle("the agent panel to settle", PanelSettleFrames));
      break;
    case Screen::Pause:
      startStage();
      way.push_back(Tap("the corner button to take a press", Corner));
      way.push_back(Until("the pause panel to open", PauseOpen));
      way.push_back(Settle("the pause panel to settle", PanelSettleFrames));
      break;
    case Screen::Failed:
      startStage();
      way.push_back(
          Until("a target to shoot the agent and the failed panel to open", FailedOpen, TargetsCannotFire));
      way.push_back(Settle("the failed panel to settle", FailedSettleFrames));
      break;
    case Screen::Stroke:
      // Started first, so the title has faded before the stroke is drawn.
      startStage();
      way.push_back(Autoplay("the autoplayer to start"));
      way.push_back(Until("the autoplayer's finger to be half-way through a stroke",
                          [this] { return StrokeHalfDrawn(); }));
      break;
    case Screen::Tutorial:
      // The card comes up with the stage's start; it is left up for the picture.
      startStageUntil(CardOpen, "the tutorial card to open");
      way.push_back(Settle("the tutorial card to settle", PanelSettleFrames));
      break;
    case Screen::Cleared:
      // The autoplayer presses the title's start itself.
      way.clear();
      way.push_back(Autoplay("the autoplayer to start"));
      way.push_back(Until("the cleared panel to show its next control", ClearedWithNext));
      way.push_back(Settle("the cleared panel to settle", PanelSettleFrames));
      break;
    case Screen::Victory:
      way.clear();
      way.push_back(Autoplay("the autoplayer to start"));
      way.push_back(Until("the stage's last target to fall", Won));
      way.push_back(Settle("the victory lens to close in", VictoryCloseFrames));
      break;
    case Screen::Shatter:
    case Screen::Drop: {
      const bool window = screen == Screen::Shatter;
      way.clear();
      way.push_back(Autoplay("the autoplayer to start"));
      way.push_back(Until(window ? "a window of the stage to shatter" : "a hanging load of the stage to drop",
                          window ? WindowShattered : LoadFalling, [screen] { return NoProp(screen); }));
      way.push_back(Settle(window ? "the shards to fly a moment" : "the load to fall a moment",
                           window ? ShatterFrames : DropFrames));
      break;
    }
    case Screen::LastShot:
      way.clear();
      way.push_back(Autoplay("the autoplayer to start"));
      way.push_back(Until("the camera to ride the stage's last shot", RidingTheLastShot));
      way.push_back(Settle("the bullet to fly a moment", LastShotFlightFrames));
      break;
    case Screen::Blast:
      way.clear();
      way.push_back(Autoplay("the autoplayer to start"));
      way.push_back(Until("an explosive drum to go off", DrumWentOff, NoDrum));
      way.push_back(Settle("the blast to spread", BlastFrames));
      break;
    case Screen::CarIn:
      startStage();
      way.push_back(Until("an enemy car of the stage to drive in", CarDrivingIn, NoCar));
      way.push_back(Settle("the car to swerve in a moment", CarInFrames));
      break;
    case Screen::TruckBoom:
      // No shot: the truck drives in with its rider and creeps on until it meets a car.
      startStage();
      way.push_back(Until("an explosive truck to meet a car and go off", TruckWentOff, NoTruck));
      way.push_back(Settle("the blast to spread", BlastFrames));
      break;
  }
  return way;
}

std::string_view ScreenCapture::Awaiting() const {
  return IsReady() ? std::string_view{} : std::string_view{steps[current].what};
}

void ScreenCapture::OnRender(const Time& time) {
  (void)time;
  if (IsReady() || !blocked.empty()) return;
  ++framesOnStep;
  if (!finger.IsIdle()) return;
  if (pause > 0) {
    --pause;
    return;
  }
  // The autoplayer taps tutorial cards away itself; otherwise a card would hold time for ever.
  if (!player && def.screen != Screen::Tutorial && DismissTutorial()) return;
  // Steps whose condition already holds complete in the same frame.
  while (!IsReady() && blocked.empty() && finger.IsIdle() && pause == 0 && RunStep(steps[current])) Advance();
}

bool ScreenCapture::StrokeHalfDrawn() const {
  if (!player || player->CurrentActivity() != bot::Autoplayer::Activity::Stroking || !player->LastShot()) {
    return false;
  }
  // The script left is the moves not yet played and the lift.
  const int strokeFrames = static_cast<int>(player->LastShot()->stroke.moves.size()) + 1;
  return player->Finger().IsDown() && player->Finger().PendingFrames() <= strokeFrames / 2;
}

void ScreenCapture::Advance() {
  ++current;
  framesOnStep = 0;
  settled = 0;
}

bool ScreenCapture::RunStep(Step& step) {
  switch (step.kind) {
    case StepKind::Until:
      if (step.done()) return true;
      if (step.blocked) blocked = step.blocked();
      return false;
    case StepKind::Tap: {
      if (step.blocked) blocked = step.blocked();
      const GameObject* control = step.control ? step.control() : nullptr;
      if (!blocked.empty() || !control || !control->IsActiveInHierarchy()) return false;
      const std::optional<Vec2> point = bot::ControlTapper::TapPoint(engine.Ui(), *control);
      if (!point) return false;
      PlayTap(*point);
      return true;
    }
    case StepKind::TapField: {
      UiSystem& ui = engine.Ui();
      // Up the middle of the screen from where a player's thumb rests: the first spot that is
      // not on the interface is on the field.
      for (float y = 900; y <= 1900; y += 100) {
        const Vec2 point{540, y};
        if (!ui.IsOverElement(point)) {
          PlayTap(point);
          return true;
        }
      }
      return false;
    }
    case StepKind::Settle:
      return ++settled > step.frames;
    case StepKind::Autoplay:
      player = std::make_unique<bot::Autoplayer>(
          engine, bot::AutoplayerDef{.followPanels = false, .retryOnFailure = false});
      return true;
  }
  return false;
}

bool ScreenCapture::DismissTutorial() {
  if (!Showing(UiScreen::TutorialCard)) return false;
  // A tap before the card has finished opening does nothing; the next one after the pause will.
  if (const std::optional<Vec2> point = bot::ControlTapper::InertPoint(engine.Ui())) {
    PlayTap(*point);
    pause = TutorialPauseFrames;
  }
  return true;
}

void ScreenCapture::PlayTap(Vec2 point) {
  finger.Press(point).Release();
  pause = TapPauseFrames;
}

Result<std::uint64_t> ScreenCapture::RunUntilReady(WindowedRunner& runner, std::uint64_t maxFrames) {
  std::uint64_t ran = 0;
  while (!IsReady()) {
    if (!blocked.empty()) {
      return Error{"screenshot: the " + std::string(ScreenName(def.screen)) +
                   " screen cannot be reached: " + blocked};
    }
    if (runner.QuitRequested() || ran == maxFrames) {
      return Error{"screenshot: the " + std::string(ScreenName(def.screen)) + " screen was not reached " +
                   (runner.QuitRequested() ? std::string("before the window closed")
                                           : "within " + std::to_string(maxFrames) + " frames") +
                   "; still waiting for " + std::string(Awaiting()) + " after " +
                   std::to_string(framesOnStep) + " frames (more with --frames N)"};
    }
    runner.RunFrame();
    ++ran;
  }
  return ran;
}

}  // namespace sa::app
