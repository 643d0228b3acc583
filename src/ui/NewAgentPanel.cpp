/*
 * Runs the offer of a new skin between a cleared stage and the next one. OpenPanel draws an index
 * into randomSkin, dresses the preview from the catalogue and, after a short delay, lets Reveal
 * pop the card in and cut to the preview camera. The controls then lead to GetSkin, which grants
 * that same index, or to Next, which fades to black, tidies up through ClosePanel and ends the
 * stage. The flags isOpen and leaving are shared by the controls and Next, so taps count only
 * between opening and the start of the fade.
 */
#include "ui/NewAgentPanel.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "core/StageFlow.h"
#include "platform/engine/Engine.h"
#include "platform/render/components/MeshRenderer.h"
#include "progress/Progress.h"
#include "services/RvManager.h"
#include "services/TimeInterstitialShower.h"
#include "ui/MainUiController.h"
#include "ui/SkinController.h"
#include "ui/SuccessedPennel.h"
#include "ui/UiControls.h"
#include "ui/UiTween.h"

namespace {

constexpr float ShrinkDelay = 0.1f;
constexpr float ShrinkDuration = 0.5f;
constexpr float RevealDelay = 0.3f;
constexpr float PopDuration = 0.5f;
constexpr float FadeDuration = 0.5f;
constexpr float RaysTurnPeriod = 14;
/// Skins from this index up are the ones a player buys; below it the plain pistols.
constexpr int FirstGunSkin = 4;
/// The range of the very first new agent, both ends included.
constexpr int FirstDrawMin = 6;
constexpr int FirstDrawMax = 9;

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

// Without a catalogue the count is 0, so loops over the skins do not run at all.
int SkinCount() {
  const SkinController* catalogue = SkinController::Instance();
  return catalogue ? catalogue->SkinCount() : 0;
}

int ClearedLevel() { return StageFlow::Current().Level(); }

void SetShown(const sa::Ref<sa::GameObject>& control, bool shown) {
  if (control) control->SetActive(shown);
}

sa::GameObject* ClearedPanelObject() {
  SuccessedPennel* cleared = SuccessedPennel::Instance();
  return cleared ? &cleared->GetGameObject() : nullptr;
}

}  // namespace

void NewAgentPanel::DescribeFields(sa::FieldList<NewAgentPanel>& fields) {
  fields.Add("mesh", &NewAgentPanel::mesh)
      .Add("newAgent", &NewAgentPanel::newAgent)
      .Add("backGround", &NewAgentPanel::backGround)
      .Add("blackPanel", &NewAgentPanel::blackPanel)
      .Add("getAgentRV", &NewAgentPanel::getAgentRV)
      .Add("noThk", &NewAgentPanel::noThk)
      .Add("getAgent", &NewAgentPanel::getAgent)
      .Add("weapons", &NewAgentPanel::weapons)
      .Add("agentCamera", &NewAgentPanel::agentCamera)
      .Add("skinName", &NewAgentPanel::skinName)
      .Add("weaponName", &NewAgentPanel::weaponName)
      .Add("next", &NewAgentPanel::next)
      .Add("rays", &NewAgentPanel::rays);
}

void NewAgentPanel::Awake() {
  if (!SingletonInitialize()) return;
  // Every control is guarded: a second tap during the fade would grant twice or skip a stage.
  const auto usable = [this] { return isOpen && !leaving; };
  UiControls::Bind(getAgent.Get(), [this, usable] {
    if (!usable()) return;
    GetSkin();
    Next();
  });
  // This only starts the video. The skin arrives when GetSkin is called for the reward, and the
  // panel then stays open until the continue control is used.
  UiControls::Bind(getAgentRV.Get(), [usable] {
    if (!usable()) return;
    if (RvManager* rewards = RvManager::Instance()) rewards->StartRV(SkinRewardId);
  });
  UiControls::Bind(noThk.Get(), [this, usable] {
    if (usable()) Next();
  });
  UiControls::Bind(next.Get(), [this, usable] {
    if (usable()) Next();
  });
}

void NewAgentPanel::OnDisable() { cut.Release(); }

// A negative start is raised to 0. When no index is left to test, as with a missing catalogue or a
// start past the last skin, the answer is true.
bool NewAgentPanel::CheckAllHaveSkin(int startSkinIndex) {
  const Progress progress = Progress::Current();
  for (int i = std::max(startSkinIndex, 0); i < SkinCount(); ++i) {
    if (progress.SkinFlag(i) == 0) return false;
  }
  return true;
}

void NewAgentPanel::RandomSkin() {
  Progress progress = Progress::Current();
  sa::Random& random = sa::Engine::Current().GetRandom();
  const auto drawn = [&progress](int skin) { return progress.SkinFlag(skin) == 1; };
  // Redraws while the drawn skin is owned; a range with nothing left to draw keeps the previous
  // skin instead of looping for ever.
  const auto drawFrom = [&](int min, int max) {
    // The loop below tests randomSkin before it draws, so a skin that was declined and is still
    // not owned is offered again. The upper bound of Range is exclusive, hence max + 1: for 1 to 3
    // the call is Range(1, 4).
    bool anyLeft = false;
    for (int skin = min; skin <= max; ++skin) anyLeft = anyLeft || !drawn(skin);
    if (!anyLeft) return;
    while (drawn(randomSkin)) randomSkin = random.Range(min, max + 1);
  };
  if (CheckAllHaveSkin(FirstGunSkin)) {
    drawFrom(1, FirstGunSkin - 1);
  } else {
    drawFrom(1, SkinCount() - 1);
  }
  // Runs after the ordinary draw and overwrites its result with 6, 7, 8 or 9. The mark is stored
  // at the draw, not at the grant, so declining the first agent uses it up as well.
  if (progress.Get(Progress::GetFirstNewSkin) == 0) {
    randomSkin = random.Range(FirstDrawMin, FirstDrawMax + 1);
    progress.Set(Progress::GetFirstNewSkin, 1);
    progress.Flush();
  }
}

void NewAgentPanel::ShowDrawn() {
  const SkinController* catalogue = SkinController::Instance();
  // The test must precede the cast, since a negative value would become a huge unsigned index.
  // Each list is then checked against its own size, and one that is too short leaves its part of
  // the preview as it was.
  if (randomSkin < 0) return;
  const auto index = static_cast<std::size_t>(randomSkin);
  sa::render::MeshRenderer* body = mesh.Get();
  if (body && catalogue && index < catalogue->skins.size()) {
    body->color = catalogue->skins[index].color;
    body->emission = catalogue->skins[index].emission;
  }
  if (index < weapons.size()) {
    // The old model goes off before the new one comes on, so drawing the same skin again still
    // ends with its weapon visible.
    if (sa::GameObject* shown = currentWeapon.Get()) shown->SetActive(false);
    currentWeapon = weapons[index];
    if (sa::GameObject* shown = currentWeapon.Get()) shown->SetActive(true);
  }
  if (!catalogue) return;
  if (sa::Text* text = skinName.Get(); text && index < catalogue->names.size())
    text->SetText(catalogue->names[index]);
  if (sa::Text* text = weaponName.Get(); text && index < catalogue->weaponNames.size())
    text->SetText(catalogue->weaponNames[index]);
}

void NewAgentPanel::OpenPanel() {
  isOpen = true;
  leaving = false;
  // On level 3 only the free control shows; on other levels the video and decline controls show
  // instead. The continue control waits for GetSkin.
  const bool free = ClearedLevel() == FreeLevel;
  SetShown(getAgentRV, !free);
  SetShown(noThk, !free);
  SetShown(getAgent, free);
  SetShown(next, false);
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlayEffectSoundStart("New Agent", 1, GetTransform());
  RandomSkin();
  ShowDrawn();
  if (backGround) backGround->SetActive(true);
  // The cleared panel shrinks from 0.1 to 0.6 seconds, so Reveal at 0.3 seconds overlaps it.
  // ClosePanel has to undo this scale.
  if (sa::GameObject* cleared = ClearedPanelObject()) {
    Tweens().Scale(cleared->GetTransform(), 0.0f, ShrinkDuration).SetDelay(ShrinkDelay);
  }
  sa::Ref<NewAgentPanel> self(this);
  Tweens()
      .CreateSequence()
      .SetTarget(sa::TweenTarget::Of(*this))
      .AppendInterval(RevealDelay)
      .AppendCallback([self] {
        if (NewAgentPanel* panel = self.Get()) panel->Reveal();
      });
}

void NewAgentPanel::Reveal() {
  if (sa::GameObject* card = newAgent.Get()) {
    card->SetActive(true);
    Tweens().Scale(card->GetTransform(), 1.0f, PopDuration).SetEase(sa::Ease::OutBack);
  }
  if (sa::GameObject* set = backGround.Get()) {
    Tweens().Scale(set->GetTransform(), 1.0f, PopDuration).SetEase(sa::Ease::OutBack);
  }
  // One turn of 360 degrees takes 14 seconds, and the linear ease keeps the speed even across
  // restarts. The loop has no end of its own, so ClosePanel must kill it.
  if (sa::GameObject* burst = rays.Get()) {
    Tweens()
        .LocalRotate(burst->GetTransform(), {0, 0, 360}, RaysTurnPeriod, sa::RotateMode::LocalAxisAdd)
        .SetEase(sa::Ease::Linear)
        .SetLoops(-1, sa::LoopType::Restart);
  }
  // The preview stage takes the screen now; the cleared panel's dimming would only hide it.
  cut.Show(agentCamera.Get(), true, *this);
  if (MainUiController* hud = MainUiController::Instance()) hud->Fade(0);
}

void NewAgentPanel::GetSkin() {
  if (SkinController* catalogue = SkinController::Instance()) catalogue->GetSkin(randomSkin);
  // Once it is granted the offer is over: only the way on is left.
  SetShown(getAgentRV, false);
  SetShown(noThk, false);
  SetShown(getAgent, false);
  // The scale is zeroed before activation so the control never appears at full size before its
  // pop. On the free path Next follows at once and sets leaving, which makes this control ignore
  // taps.
  if (sa::GameObject* onward = next.Get()) {
    onward->GetTransform().SetLocalScale({0, 0, 0});
    onward->SetActive(true);
    Tweens().Scale(onward->GetTransform(), 1.0f, PopDuration).SetEase(sa::Ease::OutBack);
  }
}

void NewAgentPanel::Next() {
  if (!isOpen || leaving) return;
  leaving = true;
  const int level = ClearedLevel();
  // The interstitial check is skipped up to level 3 and on level 10: level 4 asks for it, level 10
  // does not.
  if (level > FreeLevel && TimeInterstitialShower::instance && level != 10) {
    TimeInterstitialShower::instance->CheckTimeAndShowInterstitial();
  }
  if (SuccessedPennel* cleared = SuccessedPennel::Instance()) cleared->Close();
  // Stored by the next cleared stage, like every gauge change.
  if (GameController* game = GameController::Instance()) game->newAgentGague = 0;

  sa::Ref<NewAgentPanel> self(this);
  // Runs once the screen is black, so the preview vanishes unseen. KillAll comes before the HUD
  // fade, because a fade started earlier would be among the tweens it kills. The flags are cleared
  // before EndStage, so the panel already counts as closed when the flow moves on.
  const auto leave = [self] {
    NewAgentPanel* panel = self.Get();
    if (!panel) return;
    panel->ClosePanel();
    if (sa::Image* black = panel->blackPanel.Get()) {
      black->GetGameObject().SetActive(false);
      black->SetColor({0, 0, 0, 0});
    }
    panel->isOpen = false;
    panel->leaving = false;
    sa::Engine::Current().Tweens().KillAll();
    if (MainUiController* hud = MainUiController::Instance()) hud->Fade(0);
    StageFlow::Current().EndStage();
  };
  // Without the black image an empty sequence of the same half second stands in, so leaving takes
  // equally long either way.
  if (sa::Image* black = blackPanel.Get()) {
    black->GetGameObject().SetActive(true);
    UiTween::Fade(*black, 1, FadeDuration).SetEase(sa::Ease::Linear).OnComplete(leave);
  } else {
    Tweens()
        .CreateSequence()
        .SetTarget(sa::TweenTarget::Of(*this))
        .AppendInterval(FadeDuration)
        .AppendCallback(leave);
  }
}

void NewAgentPanel::ClosePanel() {
  if (backGround) backGround->SetActive(false);
  if (rays) Tweens().KillTarget(rays->GetTransform());
  // The tweens are killed first, or a pop still running would overwrite the zero scale. Zero is
  // also the size from which the next Reveal grows both parts.
  for (const sa::Ref<sa::GameObject>& part : {newAgent, backGround}) {
    if (!part) continue;
    Tweens().KillTarget(part->GetTransform());
    part->GetTransform().SetLocalScale({0, 0, 0});
  }
  if (sa::GameObject* cleared = ClearedPanelObject()) {
    Tweens().KillTarget(cleared->GetTransform());
    cleared->GetTransform().SetLocalScale(one);
  }
  cut.Show(agentCamera.Get(), false, *this);
}
