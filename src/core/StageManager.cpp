/*
 * Carries the player through the slots: it reads the stored slot and level, sets a stage up,
 * starts it, judges clear or failure, resets it for a retry and moves on. Start, EndStage and
 * PrevStage share OnStage for the set-up, while ReTry resets the stage already in place. Announce
 * is called between the steps, so listeners hear them in a fixed order. Slot and level are
 * separate numbers, since EndStage raises the level even when it draws an old slot for replay.
 * currentStageFailed blocks IsClear until a set-up or a retry removes it.
 */
#include "core/StageManager.h"

#include <cstdio>

#include "aiming/CurveShotHelper.h"
#include "aiming/PlayerAnimatorController.h"
#include "aiming/PlayerCarController.h"
#include "aiming/PlayerController.h"
#include "audio/AudioManager.h"
#include "camera/CameraTimeLineController.h"
#include "camera/VirtualCameraManager.h"
#include "core/EndEvent.h"
#include "core/FlowListener.h"
#include "core/GameController.h"
#include "core/KillEvent.h"
#include "core/Stage.h"
#include "core/StageController.h"
#include "core/StartEvent.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/vcam/VirtualCamera.h"
#include "progress/Progress.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/PushEvent.h"
#include "services/PushManager.h"
#include "services/TimeInterstitialShower.h"

namespace {

// Slot indices start at 0 and the upper bound is exclusive, so a draw gives one of slots 10 to 15,
// whose templates StagePath numbers 11 to 16.
constexpr int FirstReplaySlot = 10;
constexpr int LastReplaySlotExclusive = 16;

void SetCameraActive(VirtualCameraType type, bool active) {
  if (sa::VirtualCamera* camera = VirtualCameraManager::Require().GetCamera(type)) {
    camera->GetGameObject().SetActive(active);
  }
}

}  // namespace

StageFlow& StageFlow::Current() { return *StageManager::Instance(); }

bool StageManager::IsBossStage() const {
  const Stage* stage = currentStage.Get();
  return stage && stage->isBoss;
}

std::int32_t StageManager::RoundNumber() const {
  const Stage* stage = currentStage.Get();
  return stage ? stage->roundNumber : 0;
}

void StageManager::Awake() {
  // The ads service is looked up at this moment only; if it is absent now, AdsLoad is not started
  // here.
  if (SingletonInitialize() && AdsManager::instance) {
    (void)sa::Engine::Current().Routines().Start(*this, AdsLoad());
  }
}

// The numbers are clamped before OnStage uses them to pick a slot. MenuWait is written after
// OnStage because a successful set-up ends by setting Menu, which would otherwise replace it.
void StageManager::Start() {
  const Progress progress = Progress::Current();
  currentStageNumber = progress.Get(Progress::CurrentStageNumber);
  totalStageNumber = progress.Get(Progress::TotalStageNumber);
  ClampStoredNumbers();
  OnStage();
  GameController::Require().state = PlayerState::MenuWait;
  SetCameraActive(VirtualCameraType::StartCamera, true);
  sa::log::Info("stage: slot " + std::to_string(currentStageNumber) + " set up; waiting in MenuWait");
}

// With 12 slots, a stored 12 draws from 10 and 11, because the upper bound becomes min(12, 16).
// With 8 slots there is nothing in the replay range, so a stored 8 becomes 0. Without slots, only
// a negative number is corrected.
void StageManager::ClampStoredNumbers() {
  const int slots = SlotCount();
  if (currentStageNumber < 0 || (slots > 0 && currentStageNumber >= slots)) {
    // The cleared panel stores the advanced slot before the wrap; a quit in between (or a
    // damaged store) leaves it out of range. Apply the same wrap the next-stage path does.
    const int wrapped = currentStageNumber < 0 || slots <= FirstReplaySlot
                            ? 0
                            : sa::Engine::Current().GetRandom().Range(
                                  FirstReplaySlot, std::min(slots, LastReplaySlotExclusive));
    sa::log::Warning("stage: stored slot " + std::to_string(currentStageNumber) +
                     " is out of range; playing slot " + std::to_string(wrapped));
    currentStageNumber = wrapped;
  }
  // Runs after the slot is corrected, since the level is derived from it: a stored level of 0 on
  // slot 3 becomes level 4.
  if (totalStageNumber < 1) {
    sa::log::Warning("stage: stored level " + std::to_string(totalStageNumber) +
                     " is below 1; playing level " + std::to_string(currentStageNumber + 1));
    totalStageNumber = currentStageNumber + 1;
  }
}

std::string StageManager::StagePath(int slot) {
  // Integer division drops the units, giving the first number of a group of ten. Slot 23 gives 21
  // and the path "21~30/24"; slot 9 still belongs to "1~10/10".
  const int first = slot / 10 * 10 + 1;
  char path[64];
  std::snprintf(path, sizeof path, "%d~%d/%d", first, first + 9, slot + 1);
  return path;
}

sa::GameObject* StageManager::Slot(int index) const {
  StageController* holder = StageController::Instance();
  // The sign is tested before the cast below, where a negative index would turn into a huge
  // unsigned one. Callers get nullptr for a bad index or a missing holder and must check for it.
  if (!holder || index < 0 || index >= holder->SlotCount()) return nullptr;
  return &holder->GetGameObject().Child(static_cast<std::size_t>(index));
}

int StageManager::SlotCount() const {
  StageController* holder = StageController::Instance();
  return holder ? holder->SlotCount() : 0;
}

// Level and stage are read at the moment of the call, so moving an announcement across a change of
// either alters what listeners receive. The stage may be null, and a cause is passed only with
// Failed.
void StageManager::Announce(FlowStep step, const FailCause* cause) const {
  FlowListeners::Announce(
      {.step = step, .level = totalStageNumber, .stage = currentStage.Get(), .cause = cause});
}

// Sets up the current slot, from detaching the agent to the Menu state. A missing slot, template
// or Stage component is logged and ends the set-up early, so the steps below that point, Menu
// included, do not happen.
void StageManager::OnStage() {
  // The review prompt is a service around play: a scene without it still sets the stage up.
  PushEvent* review = PushEvent::Instance();
  // Both requests go by slot index, not level, so a replay that draws slot 10 calls StoreReview
  // again.
  if (currentStageNumber == 10 && review) review->StoreReview();
  if (currentStageNumber == 5 && PushManager::instance) PushManager::instance->RequestAutho();
  PlayerCarController& car = PlayerCarController::Require();
  if (car.IsMoveRunning()) car.StopMove();
  if (AnalyticsManager::instance) AnalyticsManager::instance->TryStage(totalStageNumber);
  round = 0;
  car.OffCar();
  car.ChangeCar(CarType::Default);
  PlayerController& player = PlayerController::Require();
  player.GetGameObject().SetParent(nullptr, true);
  Announce(FlowStep::SetUpAgentFreed);
  player.Reset();
  player.state = STATE::IDLE;
  currentStageFailed = false;
  failCause = {};
  Announce(FlowStep::SetUpFailureCleared);
  CameraTimeLineController::Require().StopAll();

  sa::GameObject* slot = Slot(currentStageNumber);
  if (!slot) {
    sa::log::Error("stage: slot " + std::to_string(currentStageNumber) + " does not exist");
    return;
  }
  // A stage built earlier stays in its slot and is used again, so a replayed or revisited slot
  // does not instantiate its template twice.
  if (slot->ChildCount() > 0) {
    currentStage = slot->Child(0).GetComponent<Stage>();
  } else {
    sa::TemplateLibrary* templates = sa::Engine::Current().Templates();
    // Having no template library is turned into an error result, so it takes the same exit as a
    // failed instantiation.
    auto built = templates
                     ? templates->Instantiate(GetWorld(), "stages/" + StagePath(currentStageNumber), slot)
                     : sa::Result<sa::GameObject*>(sa::Error{"stage: no content is loaded"});
    if (!built) {
      sa::log::Error(built.GetError().message);
      return;
    }
    currentStage = built.Value()->GetComponent<Stage>();
    built.Value()->SetActive(true);
  }
  Stage* stage = currentStage.Get();
  if (!stage) {
    sa::log::Error("stage: slot " + std::to_string(currentStageNumber) + " holds no Stage");
    return;
  }
  GameController::Require().state = PlayerState::Game;
  Announce(FlowStep::SetUpStageChosen);
  VirtualCameraManager& cameras = VirtualCameraManager::Require();
  cameras.SetTarget(VirtualCameraType::CarEndCamera, &player.GetGameObject());
  cameras.SetTarget(VirtualCameraType::Default, &player.GetGameObject());
  cameras.SetLookAt(VirtualCameraType::Default, &player.GetGameObject());
  cameras.EndLastFireAction();
  cameras.SetFieldOfView(VirtualCameraType::Default, 46);
  Announce(FlowStep::SetUpCamerasAimed);
  // EndStage and PrevStage hide the slot, not the stage, so both need activating. This comes
  // before the start script is read because Stage::OnEnable is what fills startEvent.
  stage->GetGameObject().Parent()->SetActive(true);
  stage->GetGameObject().SetActive(true);
  if (StartEvent* start = stage->startEvent.Get()) start->OnSettingStage();
  Announce(FlowStep::SetUpPosed);
  // Menu is the state in which the first touch starts the stage, so it is set only once the
  // cameras are aimed and the agent is posed.
  GameController::Require().state = PlayerState::Menu;
}

void StageManager::StageStart() {
  SetCameraActive(VirtualCameraType::StartCamera, false);
  Announce(FlowStep::StartTitleLeft);
  Stage* stage = currentStage.Get();
  if (!stage) return;
  Announce(FlowStep::Started);
  // The callback runs 0.01 s later, when the stage or this manager may be gone. The references are
  // resolved again at that time, and a missing stage ends it quietly.
  sa::Ref<Stage> started(stage);
  sa::Ref<StageManager> self(this);
  sa::Engine::Current().Tweens().CreateSequence().AppendInterval(0.01f).AppendCallback([started, self] {
    Stage* at = started.Get();
    if (!at) return;
    if (StartEvent* start = at->startEvent.Get()) {
      start->OnEvent();
      if (at->isCarStage) {
        const sa::Transform& car = PlayerCarController::Require().GetTransform();
        if (AudioManager* audio = AudioManager::Instance())
          audio->PlayEffectSoundStart("Car", 0.3f, car, 1, true);
      }
    }
    // The start script has already run here. The stage then looks each frame for children under
    // its target holder, so the first group may also turn up later.
    at->StageStart();
    if (const StageManager* flow = self.Get()) flow->Announce(FlowStep::StartScriptRan);
  });
}

void StageManager::KillEvent() {
  Stage* stage = currentStage.Get();
  if (!stage || currentStageFailed) return;
  // The leading :: is needed because inside this class the plain name KillEvent means the method.
  if (::KillEvent* script = stage->killEvent.Get()) script->OnEvent();
}

// More than a query: when it returns true it has also moved the game to End and switched the curve
// shot off. A false result changes nothing.
bool StageManager::IsClear() {
  if (TargetManager::Require().targetCount != 0 || currentStageFailed) return false;
  GameController::Require().state = PlayerState::End;
  CurveShotHelper::Require().OffCurveShot();
  return true;
}

bool StageManager::IsVictory() {
  if (!IsClear()) return false;
  PlayerAnimatorController::Require().Victory();
  return true;
}

// True means only that an end script exists. It is also returned while the stage is not clear,
// when nothing is run, so callers must not read it as a clear.
bool StageManager::IsEndEvent() {
  Stage* stage = currentStage.Get();
  EndEvent* script = stage ? stage->endEvent.Get() : nullptr;
  if (!script) return false;
  if (!IsClear()) return true;
  // With pass set, the end script is skipped and the clear is announced directly.
  if (GameController::Require().pass)
    CheckNextStage();
  else
    script->OnEvent();
  return true;
}

void StageManager::CheckNextStage() {
  VirtualCameraManager::Require().CameraShakeStop();
  if (!IsClear()) return;
  Utility::TimeReset();
  Announce(FlowStep::Cleared);
}

// The old slot is hidden before the index moves on. With 20 slots, leaving slot 19 gives 20, which
// is past the end, so a slot from 10 to 15 is drawn while the level still rises by one. The result
// is stored before the set-up, so a quit during the next stage resumes there.
void StageManager::EndStage() {
  if (sa::GameObject* slot = Slot(currentStageNumber)) slot->SetActive(false);
  ++currentStageNumber;
  ++totalStageNumber;
  if (currentStageNumber >= SlotCount()) {
    currentStageNumber = sa::Engine::Current().GetRandom().Range(FirstReplaySlot, LastReplaySlotExclusive);
  }
  Progress progress = Progress::Current();
  progress.Set(Progress::TotalStageNumber, totalStageNumber);
  progress.Set(Progress::CurrentStageNumber, currentStageNumber);
  progress.Flush();
  TargetManager::Require().CountReset();
  OnStage();
}

// A further call in the same attempt keeps the first cause and logs nothing, but it still
// announces Failed, so listeners must cope with hearing it more than once.
void StageManager::StageFailed(FailCause cause) {
  if (!currentStageFailed) {
    sa::log::Info("stage: level " + std::to_string(totalStageNumber) + " failed: " + cause.LogText());
    failCause = std::move(cause);
  }
  currentStageFailed = true;
  Announce(FlowStep::Failed, &failCause);
}

void StageManager::ReTry() {
  sa::Engine& engine = sa::Engine::Current();
  PlayerCarController& car = PlayerCarController::Require();
  if (car.IsMoveRunning()) car.StopMove();
  // An interstitial is considered from level 5 on, with level 10 left out.
  if (totalStageNumber > 4 && TimeInterstitialShower::instance && totalStageNumber != 10) {
    TimeInterstitialShower::instance->CheckTimeAndShowInterstitial();
  }
  if (AnalyticsManager::instance) AnalyticsManager::instance->TryStage(totalStageNumber);
  round = 0;
  // Must come before the delayed switch to Menu is created at the end, which it would otherwise
  // kill. It also drops a start callback that has not fired yet.
  engine.Tweens().KillAll();
  if (AudioManager* audio = AudioManager::Instance()) audio->AllStopEffectSound();
  Stage* stage = currentStage.Get();
  Announce(FlowStep::RetryBegun);
  currentStageFailed = false;
  failCause = {};
  VirtualCameraManager& cameras = VirtualCameraManager::Require();
  cameras.SetFieldOfView(VirtualCameraType::Default, 46);
  GameController& game = GameController::Require();
  PlayerController& player = PlayerController::Require();
  game.state = PlayerState::Game;
  player.state = STATE::IDLE;
  // End holds until the delayed callback below sets Menu, so the first touch is not accepted in
  // the middle of the reset.
  game.state = PlayerState::End;
  CurveShotHelper::Require().OffCurveShot();
  Announce(FlowStep::RetryAimingEnded);
  Utility::TimeReset();
  player.Reset();
  TargetManager::Require().CountReset();
  Announce(FlowStep::RetryCountersReset);
  CameraTimeLineController::Require().StopAll();
  cameras.EndLastFireAction();
  if (stage) {
    // Switching off makes Stage::OnDisable take back the pooled copies; switching on makes
    // Stage::OnEnable reset the animator and find the scripts again. The start script therefore
    // poses the agent only afterwards.
    stage->GetGameObject().SetActive(false);
    Announce(FlowStep::RetryStageHidden);
    stage->GetGameObject().SetActive(true);
    if (StartEvent* start = stage->startEvent.Get()) start->OnSettingStage();
  }
  Announce(FlowStep::RetryStageBack);
  engine.Tweens().CreateSequence().AppendInterval(0.1f).AppendCallback(
      [] { GameController::Require().state = PlayerState::Menu; });
}

// Slot 3 at level 14 becomes slot 2 at level 13. The slot is hidden while the index still points
// to it.
void StageManager::PrevStage() {
  if (currentStageNumber <= 0) return;
  TargetManager::Require().CountReset();
  if (sa::GameObject* slot = Slot(currentStageNumber)) slot->SetActive(false);
  --currentStageNumber;
  --totalStageNumber;
  OnStage();
}

void StageManager::CheckFadeSuccessed() {
  (void)sa::Engine::Current().Routines().Start(*this, StartCheckFadeSuccessed());
}

sa::Routine StageManager::AdsLoad() {
  co_await sa::WaitSeconds{5};
  // The service is checked again after each wait, as it may have gone in the meantime.
  if (AdsManager::instance) AdsManager::instance->LoadRewardedAdAtFirst();
  co_await sa::WaitSeconds{5};
  if (AdsManager::instance) {
    AdsManager::instance->LoadBannerAtFirst();
    AdsManager::instance->ShowBanner();
  }
}

// Sounds stop at once, but the rest waits until no listener is fading. The tweens are killed
// before EndStage, because its set-up may start new ones for the next stage.
sa::Routine StageManager::StartCheckFadeSuccessed() {
  if (AudioManager* audio = AudioManager::Instance()) audio->AllStopEffectSound();
  while (FlowListeners::AnyFading()) co_await sa::NextFrame{};
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  tweens.KillAll();
  TargetManager::Require().CountReset();
  PlayerController::Require().GetTransform().SetLocalEulerAngles({0, 0, 0});
  tweens.KillAll();
  Announce(FlowStep::LeftAfterFade);
  EndStage();
}
