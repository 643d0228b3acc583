/*
 * Drives the stage-cleared panel through tween callbacks: a clear calls `Open`, which prepares the
 * controls, works out the reward and stores the progress, then hands over to `StartGauge`. When
 * the gauge stops, `OnNewAgent` either pays and opens the new-agent panel or brings in the plain
 * next button, whose tap pays and calls `Next`. The reward is kept as the text of `getMoney`;
 * `ShownReward` parses it back for both payments. `isOpen` gates the two buttons, and the gauge's
 * slider value decides which way the panel leads on.
 */
#include "ui/SuccessedPennel.h"

#include <charconv>
#include <cmath>

#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "core/StageFlow.h"
#include "core/TargetManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/Progress.h"
#include "services/AnalyticsManager.h"
#include "services/RvManager.h"
#include "services/TimeInterstitialShower.h"
#include "ui/MainUiController.h"
#include "ui/NewAgentPanel.h"
#include "ui/UiControls.h"
#include "ui/UiTween.h"

namespace {

constexpr int TripleMoneyRewardId = 1;
// The gauge waits this long before it moves, then fills for `GaugeDuration`, so `OnNewAgent` runs
// about 1.6 s after the panel opens.
constexpr float GaugeDelay = 0.8f;
constexpr float GaugeDuration = 0.8f;

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

// Walks the tree depth first. The recursion comes before the graphic test, so a plain container is
// left alone while the images and texts inside it still fade.
void FadeGraphicsBelow(const sa::GameObject& parent, float alpha) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    sa::GameObject& child = parent.Child(i);
    FadeGraphicsBelow(child, alpha);
    if (!child.GetComponent<sa::UiGraphic>()) continue;
    if (sa::UiRect* rect = child.GetComponent<sa::UiRect>()) {
      // Ends a fade still running from an earlier call; otherwise an opening and a closing fade
      // could both drive the same alpha.
      Tweens().KillTarget(rect);
      UiTween::FadeGroup(*rect, alpha, 0.7f).SetEase(sa::Ease::Linear);
    }
  }
}

}  // namespace

void SuccessedPennel::DescribeFields(sa::FieldList<SuccessedPennel>& fields) {
  fields.Add("defaultPanel", &SuccessedPennel::defaultPanel)
      .Add("blackPanel", &SuccessedPennel::blackPanel)
      .Add("currentStage", &SuccessedPennel::currentStage)
      .Add("complete", &SuccessedPennel::complete)
      .Add("gague", &SuccessedPennel::gague)
      .Add("percentage", &SuccessedPennel::percentage)
      .Add("allSkin", &SuccessedPennel::allSkin)
      .Add("dieCount", &SuccessedPennel::dieCount)
      .Add("getMoney", &SuccessedPennel::getMoney)
      .Add("getTripleMoney", &SuccessedPennel::getTripleMoney)
      .Add("nextMissionBtn", &SuccessedPennel::nextMissionBtn)
      .Add("nextRVMissionBtn", &SuccessedPennel::nextRVMissionBtn)
      .Add("cp", &SuccessedPennel::cp);
}

void SuccessedPennel::Awake() {
  // An instance that fails to register stops here, leaving its body unfaded and the two buttons
  // unbound.
  if (!SingletonInitialize()) return;
  AllChildAlpha(defaultPanel.Get(), 0);
  // Leaving is guarded by `isOpen`: a second tap during the fade would pay twice and skip a stage.
  UiControls::Bind(nextMissionBtn.Get(), [this] {
    if (!isOpen) return;
    GetMoney();
    Next();
  });
  // This tap only requests the video. It neither pays nor closes the panel, so `isOpen` stays true
  // while the request runs.
  UiControls::Bind(nextRVMissionBtn.Get(), [this] {
    if (!isOpen) return;
    if (RvManager* rewards = RvManager::Instance()) rewards->StartRV(TripleMoneyRewardId);
  });
}

void SuccessedPennel::OnFlow(const FlowNews& news) {
  switch (news.step) {
    case FlowStep::Cleared:
      Open();
      return;
    case FlowStep::SetUpStageChosen:
      // A bonus belongs to the stage it was earned on: one left without its panel (skipped)
      // pays nothing on the next. A retry keeps it, since each bystander pays only once.
      bonusMoney = 0;
      Close();
      return;
    case FlowStep::RetryAimingEnded:
      Close();
      return;
    default:
      return;
  }
}

// With a bonus of 20, 3 lives taken and a boss stage this gives 20 + 30 + 300 = 350.
std::int32_t SuccessedPennel::Reward(std::int32_t bonusMoney, std::int32_t totalDieCount, bool isBoss) {
  return bonusMoney + 10 * totalDieCount + (isBoss ? 300 : 0);
}

// From an empty gauge, levels 1 to 3 give 0.35, 0.70 and 1.05, so the third clear fills it. At
// 0.15 a clear, an empty gauge needs seven.
float SuccessedPennel::GaugeIncrement(int level) { return level <= 3 ? 0.35f : 0.15f; }

std::string SuccessedPennel::PercentText(float value) {
  // nearbyint follows the default rounding mode, round-half-to-even.
  return std::to_string(static_cast<long>(std::nearbyint(value * 100.0f))) + "%";
}

// Meant to run once per cleared stage: each call raises the gauge and both stored stage numbers
// again. The reward is only computed and displayed here.
void SuccessedPennel::Open() {
  sa::Engine& engine = sa::Engine::Current();
  GameController* game = GameController::Instance();
  const StageFlow& flow = StageFlow::Current();
  MainUiController* hud = MainUiController::Instance();
  const int level = flow.Level();

  isOpen = true;
  if (sa::UiRect* tab = cp.Get()) {
    UiTween::Kill(*tab);
    tab->SetAnchoredPosition(CpHidden);
    UiTween::Move(*tab, CpShown, 0.5f);
  }
  if (sa::Text* number = currentStage.Get()) number->SetText(std::to_string(level));
  if (hud) hud->OffRange();
  // The plain next button starts inactive and at scale 0; `OnNewAgent` brings it back, so the
  // player cannot leave by it before the gauge has finished.
  if (sa::GameObject* next = nextMissionBtn.Get()) {
    Tweens().KillTarget(next->GetTransform());
    next->GetTransform().SetLocalScale({0, 0, 0});
    next->SetActive(false);
  }
  // Has to come before the gauge check below: it activates the triple button, which that check
  // switches off again when the gauge fills.
  RvNextButtonOn();
  if (hud) hud->Fade(0.7f);
  if (game) game->uiType = UiType::NextStage;
  if (sa::GameObject* body = defaultPanel.Get()) {
    body->SetActive(true);
    AllChildAlpha(body, 1);
  }

  // The slider starts from the old value and is animated later, while the new value is stored at
  // once. A quit during the animation therefore loses no gauge progress.
  const float before = game ? game->newAgentGague : 0;
  if (sa::Slider* bar = gague.Get()) bar->SetValue(before);
  WritePercentage();
  const float after = before + GaugeIncrement(level);
  if (game) game->newAgentGague = after;
  if (after >= 1) {
    // A stage that fills the gauge leads to the new agent instead of the triple offer.
    if (sa::GameObject* triple = nextRVMissionBtn.Get()) triple->SetActive(false);
  }
  Progress progress(engine.Settings());
  progress.Set(Progress::NewAgent, after);
  progress.Flush();
  StartGauge(after);

  TargetManager* targets = TargetManager::Instance();
  // Both inputs are cleared further down, by `CountReset` and by zeroing `bonusMoney`, so the
  // reward must be taken first. A missing target manager counts as no lives taken.
  const std::int32_t reward = Reward(bonusMoney, targets ? targets->totalDieCount : 0, flow.IsBossStage());
  if (sa::Text* plain = getMoney.Get()) plain->SetText(std::to_string(reward));
  if (sa::Text* triple = getTripleMoney.Get()) triple->SetText(std::to_string(3 * reward));
  if (hud) hud->UpdateMoney();
  if (targets) targets->CountReset();
  if (AnalyticsManager::instance) AnalyticsManager::instance->ClearStage(level);
  // The stage manager stores its own, wrapped numbers when the player leaves; these make a quit
  // on the panel resume at the next stage.
  progress.Set(Progress::TotalStageNumber, progress.Get(Progress::TotalStageNumber) + 1);
  progress.Set(Progress::CurrentStageNumber, progress.Get(Progress::CurrentStageNumber) + 1);
  progress.Flush();
  bonusMoney = 0;
}

// The callbacks hold a `Ref` and check it before use, because the panel may be gone by the time
// the delay or the fill ends.
void SuccessedPennel::StartGauge(float target) {
  sa::Ref<SuccessedPennel> self(this);
  Tweens()
      .CreateSequence()
      .SetTarget(sa::TweenTarget::Of(*this))
      .AppendInterval(GaugeDelay)
      .AppendCallback([self, target] {
        SuccessedPennel* panel = self.Get();
        if (!panel) return;
        sa::Engine& engine = sa::Engine::Current();
        if (AudioManager* audio = AudioManager::Instance()) {
          audio->PlayEffectSoundStart("Gauge Up", 1, panel->GetTransform());
        }
        // Stops a routine left from an earlier opening, so that a single one writes the
        // percentage.
        engine.Routines().Stop(panel->gaugeRoutine);
        panel->gaugeRoutine = engine.Routines().Start(*panel, panel->UpdateGagueText());
        sa::Slider* bar = panel->gague.Get();
        // Without a slider there is no tween whose end could continue the flow, so the next step
        // is taken directly. `OnNewAgent` then treats the gauge as not full and shows the plain
        // next button.
        if (!bar) {
          panel->OnNewAgent();
          return;
        }
        UiTween::Value(*bar, target, GaugeDuration).SetEase(sa::Ease::Linear).OnComplete([self] {
          SuccessedPennel* done = self.Get();
          if (!done) return;
          done->OnNewAgent();
          sa::Engine::Current().Routines().Stop(done->gaugeRoutine);
          // One last write after the routine stops, so the text matches the slider's final value
          // and not that of the last frame the routine saw.
          done->WritePercentage();
        });
      });
}

// Never ends by itself; whoever starts it must stop it through `gaugeRoutine`.
sa::Routine SuccessedPennel::UpdateGagueText() {
  for (;;) {
    WritePercentage();
    co_await sa::NextFrame{};
  }
}

void SuccessedPennel::WritePercentage() {
  sa::Text* text = percentage.Get();
  const sa::Slider* bar = gague.Get();
  if (text && bar) text->SetText(PercentText(bar->Value()));
}

// Expects the slider to have reached its final value, since fullness is read from the slider and
// not from `newAgentGague`. With no new-agent panel, or with every skin owned, a full gauge still
// leads to the plain next button.
void SuccessedPennel::OnNewAgent() {
  NewAgentPanel* agents = NewAgentPanel::Instance();
  const bool everySkinOwned = agents && agents->CheckAllHaveSkin(0);
  const sa::Slider* bar = gague.Get();
  const bool full = bar && bar->Value() >= 1;
  if (full && agents && !everySkinOwned) {
    // The new-agent panel takes over from the plain next control, the only control that pays
    // the plain reward, and the triple offer is already hidden: pay the reward the panel shows
    // now, so it is neither lost nor left to a panel the player may quit on.
    GetMoney();
    agents->OpenPanel();
  } else if (nextMissionBtn) {
    // The button grows from the scale 0 set in `Open` to 0.8, starting 0.2 s after the gauge ends.
    sa::Ref<sa::GameObject> next = nextMissionBtn;
    Tweens()
        .CreateSequence()
        .SetTarget(sa::TweenTarget::Of(*this))
        .AppendInterval(0.2f)
        .AppendCallback([next] {
          if (!next) return;
          next->SetActive(true);
          sa::Engine::Current().Tweens().Scale(next->GetTransform(), 0.8f, 0.5f).SetEase(sa::Ease::Linear);
        });
  }
  if (everySkinOwned && allSkin) allSkin->GetGameObject().SetActive(true);
}

void SuccessedPennel::RvNextButtonOn() {
  sa::GameObject* triple = nextRVMissionBtn.Get();
  if (!triple) return;
  triple->SetActive(true);
  sa::Transform* transform = &triple->GetTransform();
  // The pulse below loops without end, so one left from an earlier opening has to be killed before
  // the scale is reset.
  Tweens().KillTarget(*transform);
  transform->SetLocalScale({0, 0, 0});
  // Grows to full size first, and only then swings between 1.0 and 1.1, 0.4 s each way, so the
  // pulse starts from the resting size.
  Tweens().Scale(*transform, 1.0f, 0.5f).SetDelay(0.5f).SetEase(sa::Ease::Linear).OnComplete([transform] {
    sa::Engine::Current()
        .Tweens()
        .Scale(*transform, 1.1f, 0.4f)
        .SetEase(sa::Ease::Linear)
        .SetLoops(-1, sa::LoopType::Yoyo);
  });
}

void SuccessedPennel::Next() {
  const int level = StageFlow::Current().Level();
  // Levels 1 to 3 and level 10 skip the interstitial check: 4 to 9 ask for it, 10 does not, 11
  // does again.
  if (level > 3 && TimeInterstitialShower::instance && level != 10) {
    TimeInterstitialShower::instance->CheckTimeAndShowInterstitial();
  }
  // Cleared before the fade starts, so taps on either button during the half second to black are
  // ignored.
  isOpen = false;
  if (GameController* game = GameController::Instance()) game->uiType = UiType::Default;

  sa::Ref<SuccessedPennel> self(this);
  // Runs once the screen is black. The stage ends even if the panel no longer exists, since only
  // the clean-up of its own objects depends on it.
  const auto leave = [self] {
    if (SuccessedPennel* panel = self.Get()) {
      if (panel->defaultPanel) panel->defaultPanel->SetActive(false);
      if (sa::Image* black = panel->blackPanel.Get()) {
        black->GetGameObject().SetActive(false);
        black->SetColor({0, 0, 0, 0});
      }
    }
    // Sweeps away every tween, including the button pulse and the body's 0.7 s fade, which the 0.5
    // s blackout cuts short. It precedes the HUD fade and `EndStage` so that tweens they start
    // survive.
    sa::Engine::Current().Tweens().KillAll();
    if (MainUiController* hud = MainUiController::Instance()) hud->Fade(0);
    StageFlow::Current().EndStage();
  };
  if (sa::Image* black = blackPanel.Get()) {
    black->GetGameObject().SetActive(true);
    UiTween::Fade(*black, 1, 0.5f).SetEase(sa::Ease::Linear).OnComplete(leave);
  } else {
    // With no black image the same exit runs after an equal wait, so the stage still ends.
    Tweens()
        .CreateSequence()
        .SetTarget(sa::TweenTarget::Of(*this))
        .AppendInterval(0.5f)
        .AppendCallback(leave);
  }
  AllChildAlpha(defaultPanel.Get(), 0);
  if (sa::UiRect* tab = cp.Get()) {
    UiTween::Kill(*tab);
    UiTween::Move(*tab, CpHidden, 0.3f);
  }
}

void SuccessedPennel::Close() {
  isOpen = false;
  if (GameController* game = GameController::Instance()) game->uiType = UiType::Default;
  if (defaultPanel) defaultPanel->SetActive(false);
  if (blackPanel) blackPanel->SetColor({0, 0, 0, 0});
  AllChildAlpha(defaultPanel.Get(), 0);
  // A retry kills the gauge tween before it completes; its text routine must not outlive it.
  sa::Engine::Current().Routines().Stop(gaugeRoutine);
  if (sa::UiRect* tab = cp.Get()) {
    UiTween::Kill(*tab);
    // Runs on real time, so the tab slides out even if game time is slowed or stopped.
    UiTween::Move(*tab, CpHidden, 0.3f).SetUpdate(sa::UpdateMode::RealTime);
  }
}

void SuccessedPennel::GetMoney() {
  if (GameController* game = GameController::Instance()) game->AddMoney(ShownReward());
}

void SuccessedPennel::GetTripleMoney() {
  if (GameController* game = GameController::Instance()) game->AddMoney(3 * ShownReward());
}

// Accepts the text only if all of it is one number that fits 32 bits: "350" pays 350, while an
// empty text, "1,050" or an overflowing number logs an error and pays 0. A missing text component
// pays 0 without logging.
std::int32_t SuccessedPennel::ShownReward() const {
  const sa::Text* text = getMoney.Get();
  if (!text) return 0;
  const std::string& shown = text->GetText();
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  if (error != std::errc() || end != shown.data() + shown.size()) {
    sa::log::Error("ui: SuccessedPennel.getMoney: \"" + shown + "\" is not a whole number; nothing is paid");
    return 0;
  }
  return value;
}

void SuccessedPennel::AllChildAlpha(sa::GameObject* root, float alpha) {
  if (root) FadeGraphicsBelow(*root, alpha);
}
