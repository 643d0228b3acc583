#include "bot/Autoplayer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/StrokeMapping.h"
#include "aiming/TouchEvents.h"
#include "bot/ControlTapper.h"
#include "bot/MotionForecast.h"
#include "bot/ObstacleRules.h"
#include "bot/ProjectileSize.h"
#include "bot/PropPlanner.h"
#include "bot/TargetPicker.h"
#include "core/DefaultStartEvent.h"
#include "core/GameController.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/vcam/CameraLens.h"
#include "stages/Interaction.h"
#include "targets/Enemy.h"
#include "targets/People.h"
#include "ui/MainUiController.h"
#include "ui/ShownScreen.h"

namespace sa::bot {
namespace {

// Game seconds a released stroke may take to become a shot before the player stops waiting
// for it (the agent refused it, or fires nothing in this scene).
constexpr double NoFireGrace = 0.3;
// Game seconds the agent may take from the release to the firing moment.
constexpr double MaxFireWait = 3.0;
// Frames an abandoned stroke takes to come back to its touch-down point, where lifting cancels.
constexpr int ReturnFrames = 6;
// A tutorial card needs about 0.7 s of real time before a tap closes it.
constexpr int TutorialTapPauseFrames = 30;
constexpr float StillEpsilon = 1e-5f;
// World units a gun carried by a moving platform may stray from its platform's forecast in a
// frame and still count as steady: the forecast is read from the tweens' own clock.
constexpr float PlatformEpsilon = 2e-3f;
// Game seconds guessed from a plan to a prop shot's arrival, to pick the props worth planning for;
// each plan then checks its prop's effect at its own arrival.
constexpr float PropLeadGuess = 0.8f;
// Looking ahead for a prop that will take a walker: how far, in what steps, and how long in all
// the walker is left to it before it is shot itself; game seconds.
constexpr float PropWaitLook = 3.0f;
constexpr float PropWaitStep = 0.25f;
constexpr double PropWaitSeconds = 5.0;
// Frames to wait before planning again when a mover was what stood in the way: the moment
// changes quickly.
constexpr int MoverReplanFrames = 4;

bool AnyMovingBystander(const World& world) {
  std::vector<People*> bystanders;
  for (std::size_t i = 0; i < world.RootCount(); ++i)
    world.Root(i).GetComponentsInChildren<People>(bystanders);
  return std::any_of(bystanders.begin(), bystanders.end(), [](const People* bystander) {
    return MotionForecast::IsMoving(bystander->GetGameObject());
  });
}

// A prop comes before the targets themselves when it takes a target that walks: a load or a blast
// waiting where a mover passes is surer than a lead. Other props come after the targets, for
// those no direct shot reaches.
bool Preferred(const PropChoice& choice) {
  return std::any_of(choice.effect.kills.begin(), choice.effect.kills.end(), [](const Ref<GameObject>& kill) {
    return kill.Get() && MotionForecast::IsMoving(*kill.Get());
  });
}

// Menu counts as play because a stroke's touch-down may itself start the stage there, and the
// change from Menu to Game must not abandon that stroke.
bool IsPlayState(PlayerState state) { return state == PlayerState::Game || state == PlayerState::Menu; }

const GameObject* Gun() {
  const PlayerController* player = PlayerController::Instance();
  return player ? player->hitPoint.Get() : nullptr;
}

}  // namespace

Autoplayer::Autoplayer(Engine& engine, const AutoplayerDef& def)
    : engine(engine), def(def), finger(engine.GetInput(), def.source) {
  // Registered in the body, after the members are built, so OnRender finds them ready.
  engine.AddSystem(*this);
}

Autoplayer::~Autoplayer() { engine.RemoveSystem(*this); }

void Autoplayer::OnRender(const Time& time) {
  if (time.UnscaledDeltaTime() > 0) frameSeconds = time.UnscaledDeltaTime();
  TrackStillness();
  if (!finger.IsIdle()) {
    if (activity == Activity::Stroking) MonitorStroke();
    return;
  }
  if (activity == Activity::Stroking) FinishStroke(time);
  if (activity == Activity::Tapping) {
    activity = Activity::Waiting;
    if (pause == 0) pause = def.tapPauseFrames;
  }
  if (pause > 0) {
    --pause;
    return;
  }
  if (activity == Activity::Watching) {
    if (StillWatching(time)) return;
    activity = Activity::Waiting;
  }
  Decide();
}

void Autoplayer::Abort() {
  // Worked out before the queue is cleared and the activity changes, since both decide whether
  // there is a half-drawn path to cancel.
  const bool stroking = activity == Activity::Stroking && finger.IsDown() && lastShot;
  finger.Clear();
  if (finger.IsDown()) {
    // Back to the touch-down point first, so the lift cancels rather than fires.
    if (stroking) finger.MoveTo(lastShot->stroke.touchDown, ReturnFrames);
    finger.Release();
    // Tapping keeps Decide waiting until the lift has been played, and keeps FinishStroke from
    // counting that lift as a shot.
    activity = Activity::Tapping;
  } else {
    activity = Activity::Waiting;
  }
  pause = 0;
}

void Autoplayer::TrackStillness() {
  const DrawCurveShotController* recorder = DrawCurveShotController::Instance();
  // What the next stroke will be drawn through, not where the drawing camera was left: the
  // recorder turns it to the main view at touch-down. Asked only when the recorder can answer,
  // so a scene without its camera or the agent's muzzle makes no message every frame.
  const bool answerable = Gun() && recorder && recorder->cam;
  const Result<StrokeMapping> next =
      answerable ? recorder->MappingAt({0, 0}) : Result<StrokeMapping>(Error{});
  if (!next) {
    poseKnown = false;
    stillFrames = 0;
    return;
  }
  const Vec3 gunPosition = next.Value().Gun();
  const render::CameraView& strokeView = next.Value().View();
  // Held against the gun: on a platform that moves the drawing view travels with the gun.
  const Vec3 cameraPosition = strokeView.position - gunPosition;
  const Quat cameraRotation = strokeView.rotation;
  // Rotations compare by their axes: a quaternion and its negation are the same turn.
  const Vec3 heading = cameraRotation * Vec3{0, 0, 1};
  const Vec3 lastHeading = lastCameraRotation * Vec3{0, 0, 1};
  const Vec3 side = cameraRotation * Vec3{1, 0, 0};
  const Vec3 lastSide = lastCameraRotation * Vec3{1, 0, 0};
  // A gun on a moving platform is steady when it is where its platform's plan said it would be.
  const float gunTolerance = expectedMotion ? PlatformEpsilon : StillEpsilon;
  const bool still = poseKnown && glm::distance(gunPosition, expectedGun) < gunTolerance &&
                     glm::distance(cameraPosition, lastCameraPosition) < StillEpsilon &&
                     glm::distance(heading, lastHeading) < StillEpsilon &&
                     glm::distance(side, lastSide) < StillEpsilon;
  stillFrames = still ? stillFrames + 1 : 0;
  poseKnown = true;
  expectedGun = gunPosition;
  const GameObject* gun = Gun();
  expectedMotion = gun && MotionForecast::IsMoving(*gun);
  if (expectedMotion) expectedGun += MotionForecast::CarriedOffset(*gun, NextFrameGameSeconds());
  lastCameraPosition = cameraPosition;
  lastCameraRotation = cameraRotation;
}

void Autoplayer::Decide() {
  const GameController* game = GameController::Instance();
  if (!game) return;
  const ShownScreen shown = ShownScreen::Now();
  // A script's run may end in `Game` while the panels are up; the panels lead on whatever the state.
  if (def.followPanels && shown.screen == UiScreen::NewAgent) {
    PressToGoOn(shown, "the new-agent panel shows no control to press yet; waiting");
    return;
  }
  if (def.followPanels && shown.screen == UiScreen::Cleared) {
    // The next control appears once the gauge has filled, or a full gauge leads to the
    // new-agent panel, which has no controls to press yet.
    PressToGoOn(shown, "the cleared panel shows no next control; waiting in End");
    return;
  }
  switch (game->state) {
    case PlayerState::MenuWait:
      PressToGoOn(shown.screen == UiScreen::Title ? shown : ShownScreen{},
                  "no title start control to press; waiting in MenuWait");
      return;
    case PlayerState::Menu:
      // The first touch starts the stage and its opening (a ride in, a hop off): a person
      // touches, lets the opening play out and draws from where it leaves the agent.
      if (shown.screen != UiScreen::TutorialCard && CanAim() && HasOpening()) {
        TapAt(def.planner.stroke.preferredTouchDown);
        stillFrames = 0;
        Note("a touch starts the stage; waiting for its opening to end before drawing");
        return;
      }
      [[fallthrough]];
    case PlayerState::Game:
      // The card that stops time on the first levels is tapped away before anything else.
      if (shown.screen == UiScreen::TutorialCard) {
        DismissTutorial();
      } else if (CanAim()) {
        Aim();
      }
      return;
    case PlayerState::Ui:
      if (def.retryOnFailure) {
        PressToGoOn(shown.screen == UiScreen::Failed ? shown : ShownScreen{},
                    "no failed panel retry control to press; waiting in Ui");
      }
      return;
    default:
      // `End` included: the cleared panel, once it opens, is pressed above.
      return;
  }
}

bool Autoplayer::HasOpening() const {
  const StageManager* stages = StageManager::Existing();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  const StartEvent* start = stage ? stage->startEvent.Get() : nullptr;
  return start && !dynamic_cast<const DefaultStartEvent*>(start);
}

// Missing scene objects are noted in the log, while passing conditions such as a busy agent or a
// moving camera just return false and are asked again next frame.
bool Autoplayer::CanAim() {
  const GameController* game = GameController::Instance();
  const PlayerController* player = PlayerController::Instance();
  if (!game || game->uiType == UiType::NextStage) return false;
  if (!player || player->state != STATE::IDLE) return false;
  if (!DrawCurveShotController::Instance()) {
    Note("the scene has no path recorder (DrawCurveShotController); cannot aim");
    return false;
  }
  if (!engine.GetWorld().FindObjectOfType<TouchEvents>()) {
    Note("the scene has no touch handler (TouchEvents); cannot aim");
    return false;
  }
  // Aim lays out the whole stroke from a single mapping, so a gun or camera still on the move
  // would leave the later points out of place.
  return stillFrames >= def.settleFrames;
}

void Autoplayer::Aim() {
  const DrawCurveShotController& recorder = DrawCurveShotController::Require();
  Result<StrokeMapping> mapping = recorder.MappingAt(def.planner.stroke.preferredTouchDown);
  if (!mapping) {
    Note(mapping.GetError().message);
    return;
  }
  const std::vector<LivingTarget> targets = TargetPicker::Living(engine.GetWorld(), mapping.Value().Gun());
  if (targets.empty()) {
    onlyUnarmedSince = -1;
    Note("no living target to shoot; waiting");
    pause = def.replanPauseFrames;
    return;
  }
  if (targets.front().rank == TargetRank::Unarmed) {
    const double now = engine.GetTime().GameTime();
    if (onlyUnarmedSince < 0 || now < onlyUnarmedSince) onlyUnarmedSince = now;
    if (now - onlyUnarmedSince < def.unarmedWaitSeconds) {
      Note("only targets of groups not armed yet are left; waiting for a phase to arm one");
      return;
    }
  } else {
    onlyUnarmedSince = -1;
  }
  // The agent's skin may change between stages; a thrown blade needs more room than a bullet.
  ShotPlannerDef planner = def.planner;
  planner.projectileRadius = ProjectileSize::OfEquipped(engine.GetWorld());
  UiSystem& ui = engine.Ui();
  const StrokePlanner::InterfaceTest overInterface = [&ui](Vec2 point) { return ui.IsOverElement(point); };
  ShotContext context;
  context.world = &engine.GetWorld();
  context.frameSeconds = frameSeconds;
  context.startTimeScale = engine.GetTime().TimeScale();
  context.fireDelay = fireDelay;
  context.gun = Gun();
  context.drawDistance = recorder.distance;
  const MainUiController* hud = MainUiController::Instance();
  context.hudSlowsTime = hud && hud->dot;
  std::string problem;
  bool moversInTheWay = AnyMovingBystander(engine.GetWorld());
  // Props that take a walker come first, then the targets one by one, then props that kill what
  // no direct shot reached.
  const ObstacleRules phases(engine.GetWorld(), nullptr);
  const std::vector<PropChoice> props =
      PropPlanner::Useful(engine.Physics(), engine.GetWorld(), fireDelay + PropLeadGuess, phases);
  const auto shootProp = [&](const PropChoice& choice) {
    GameObject* object = choice.prop.Get();
    const Interaction* prop = object ? object->GetComponent<Interaction>() : nullptr;
    if (!prop) return false;
    Result<ShotPlan> shot =
        ShotPlanner::Plan(engine.Physics(), mapping.Value(), *object, overInterface, planner, context);
    if (!shot) {
      if (problem.empty()) problem = shot.GetError().message;
      return false;
    }
    const float arrival = shot.Value().ArrivalSeconds();
    const PropEffect effect =
        PropPlanner::EffectOf(engine.Physics(), engine.GetWorld(), *prop, arrival, phases);
    if (effect.harmsInnocent || effect.kills.empty()) return false;
    shot.Value().effectSeconds = effect.seconds - arrival;
    Draw(std::move(shot).Value());
    return true;
  };
  for (const PropChoice& choice : props) {
    if (Preferred(choice) && shootProp(choice)) return;
  }
  int tried = 0;
  // A walker that a prop will take where it passes (a load it walks under) is left to the prop
  // for a while: the moment comes round with its walk.
  const double now = engine.GetTime().GameTime();
  std::vector<const GameObject*> leftToProps;
  for (float ahead = 0; ahead <= PropWaitLook; ahead += PropWaitStep) {
    for (const PropChoice& choice : PropPlanner::Useful(engine.Physics(), engine.GetWorld(),
                                                        fireDelay + PropLeadGuess + ahead, phases)) {
      for (const Ref<GameObject>& kill : choice.effect.kills) {
        if (kill.Get() && MotionForecast::IsMoving(*kill.Get())) leftToProps.push_back(kill.Get());
      }
    }
  }
  if (leftToProps.empty() || propWaitSince < 0 || now < propWaitSince)
    propWaitSince = leftToProps.empty() ? -1 : now;
  const bool stillWaiting = !leftToProps.empty() && now - propWaitSince < PropWaitSeconds;
  for (const LivingTarget& target : targets) {
    GameObject* object = target.object.Get();
    if (!object) continue;
    if (stillWaiting && std::find(leftToProps.begin(), leftToProps.end(), object) != leftToProps.end()) {
      moversInTheWay = true;
      continue;
    }
    if (tried++ == def.maxTargetsTried) break;
    moversInTheWay = moversInTheWay || MotionForecast::IsMoving(*object);
    Result<ShotPlan> shot =
        ShotPlanner::Plan(engine.Physics(), mapping.Value(), *object, overInterface, planner, context);
    if (!shot) {
      if (problem.empty()) problem = shot.GetError().message;
      continue;
    }
    // A bomb carrier's drum bursts on its back as it dies: never beside a bystander.
    const PropEffect death = PropPlanner::DeathEffectOf(engine.Physics(), engine.GetWorld(), *object,
                                                        shot.Value().ArrivalSeconds(), phases);
    if (death.harmsInnocent) {
      if (problem.empty()) problem = "bot: the drum " + object->Path() + " carries would reach a bystander";
      moversInTheWay = true;
      continue;
    }
    shot.Value().effectSeconds = death.seconds - shot.Value().ArrivalSeconds();
    Draw(std::move(shot).Value());
    return;
  }
  for (const PropChoice& choice : props) {
    if (!Preferred(choice) && shootProp(choice)) return;
  }
  Note(problem.empty() ? "no target could be planned for" : problem);
  // Where something moves, a better moment comes soon: look again shortly.
  pause = moversInTheWay ? MoverReplanFrames : def.replanPauseFrames;
}

void Autoplayer::Draw(ShotPlan shot) {
  lastShot = std::move(shot);
  const StrokePlan& stroke = lastShot->stroke;
  finger.Press(stroke.touchDown);
  for (const Vec2& move : stroke.moves) finger.MoveTo(move, 1);
  finger.Release();
  activity = Activity::Stroking;
  strokeTaken = false;
  abandoned = false;
  lastNote.clear();
}

void Autoplayer::MonitorStroke() {
  const GameController* game = GameController::Instance();
  const bool playing = game && IsPlayState(game->state) && game->uiType != UiType::NextStage &&
                       ShownScreen::Now().screen != UiScreen::TutorialCard;
  // Nothing to watch before the touch-down has been played, or once the stroke is given up.
  if (!finger.IsDown() || abandoned) return;
  if (!strokeTaken) {
    const DrawCurveShotController* recorder = DrawCurveShotController::Instance();
    if (!TouchEvents::isTouchDown || !recorder || !recorder->isDrawOn) {
      Note("the game did not take the stroke's touch-down; lifting");
      finger.Clear();
      finger.Release();
      abandoned = true;
      return;
    }
    strokeTaken = true;
  }
  if (!playing) AbandonStroke();
}

void Autoplayer::AbandonStroke() {
  // Lifting where the finger went down cancels the shot, so a half-drawn path is never fired.
  finger.Clear();
  if (lastShot) finger.MoveTo(lastShot->stroke.touchDown, ReturnFrames);
  finger.Release();
  abandoned = true;
}

void Autoplayer::FinishStroke(const Time& time) {
  if (abandoned) {
    activity = Activity::Tapping;
    return;
  }
  // Counted when the release has been played, whether or not the agent then fires.
  ++shotsFired;
  activity = Activity::Watching;
  watchStart = time.GameTime();
  sawFire = false;
  flightStarted = false;
}

bool Autoplayer::StillWatching(const Time& time) {
  const PlayerController* player = PlayerController::Instance();
  const GameController* game = GameController::Instance();
  if (!player || !game || !lastShot) return false;
  const double now = time.GameTime();
  if (player->state == STATE::FIRE) {
    sawFire = true;
    return now - watchStart < MaxFireWait;
  }
  if (!sawFire) return now - watchStart < NoFireGrace;
  if (!flightStarted) {
    flightStarted = true;
    flightStart = now;
    // What the agent took from the release to the launch this time is the best guess for the next.
    fireDelay = static_cast<float>(std::clamp(now - watchStart, 0.0, MaxFireWait));
  }
  if (game->state != PlayerState::Game) return false;
  const GameObject* target = lastShot->target.Get();
  if (!target) return false;
  // A prop is watched until what it sets off has done its work, so nothing is shot twice.
  const bool prop = !target->GetComponent<Enemy>() && target->GetComponent<Interaction>() &&
                    !TargetPicker::IsAlive(*target);
  if (!prop && !TargetPicker::IsAlive(*target)) return false;
  return now - flightStart < lastShot->flightLength / Utility::bulletSpeed + def.flightMargin +
                                 (prop ? lastShot->effectSeconds : 0);
}

void Autoplayer::TapAt(Vec2 point) {
  finger.Press(point).Release();
  activity = Activity::Tapping;
  ++tapsPlayed;
  lastNote.clear();
}

// When no point reaches the control, nothing is queued and the activity stays Waiting, so Decide
// tries again next frame.
void Autoplayer::Tap(const GameObject& control, const char* what) {
  const std::optional<Vec2> point = ControlTapper::TapPoint(engine.Ui(), control);
  if (!point) {
    Note(std::string("the ") + what + " (" + control.Path() + ") cannot be pressed yet; waiting");
    return;
  }
  TapAt(*point);
}

void Autoplayer::PressToGoOn(const ShownScreen& shown, const char* missing) {
  if (!shown.advance) {
    Note(missing);
    return;
  }
  Tap(*shown.advance, shown.advanceName);
}

void Autoplayer::DismissTutorial() {
  const std::optional<Vec2> point = ControlTapper::InertPoint(engine.Ui());
  if (!point) {
    Note("a tutorial card is open but no bare spot of the interface can be tapped; waiting");
    return;
  }
  TapAt(*point);
  // Set after TapAt so that OnRender finds it non-zero and keeps it. If the card is still open
  // after the pause, Decide comes back here and taps again.
  pause = TutorialTapPauseFrames;
}

float Autoplayer::NextFrameGameSeconds() const { return frameSeconds * engine.GetTime().TimeScale(); }

void Autoplayer::Note(const std::string& message) {
  if (message == lastNote) return;
  lastNote = message;
  const GameController* game = GameController::Instance();
  const StageManager* stages = engine.GetWorld().FindObjectOfType<StageManager>();
  const UiScreen screen = ShownScreen::Now().screen;
  // The new-agent panel opens over the cleared panel.
  const bool newAgent = screen == UiScreen::NewAgent;
  const bool cleared = newAgent || screen == UiScreen::Cleared;
  const int state =
      ((game ? static_cast<int>(game->state) : -1) * 4 + (cleared ? 1 : 0) + (newAgent ? 2 : 0)) +
      (stages ? stages->totalStageNumber : 0) * 1024;
  if (state != notedState) {
    notedState = state;
    notedInState.clear();
  }
  if (std::find(notedInState.begin(), notedInState.end(), message) != notedInState.end()) return;
  notedInState.push_back(message);
  log::Info("autoplay: " + message);
}

}  // namespace sa::bot
