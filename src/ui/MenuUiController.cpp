/*
 * Drives the title menu and the round display as the game flow moves on. OnFlow brings the menu in
 * at set-up and retry, takes it away at the start, and then lays out either round markers or boss
 * health segments, depending on IsBossStage. Both rows share LayOutRow and keep their progress in
 * the scale of each element's first child: a round marker's fill grows when its round is cleared,
 * a boss segment's fill shrinks. ResetRound has to run before SettingRound, which only shows
 * markers and never hides them.
 */
#include "ui/MenuUiController.h"

#include <algorithm>

#include "camera/VirtualCameraManager.h"
#include "core/Stage.h"
#include "platform/engine/Engine.h"
#include "platform/vcam/VirtualCamera.h"
#include "ui/AgentSkinPanel.h"
#include "ui/MainUiController.h"
#include "ui/PausePanel.h"
#include "ui/RoundClear.h"
#include "ui/SettingPanel.h"
#include "ui/SkinController.h"
#include "ui/UiControls.h"
#include "ui/UiTween.h"

namespace {

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

sa::GameObject* FillOf(sa::Image* marker) {
  // The fill is by convention the first child, so the order of children in the content matters; a
  // marker without children has no fill and is skipped by the callers.
  if (!marker || marker->GetGameObject().ChildCount() == 0) return nullptr;
  return &marker->GetGameObject().Child(0);
}

/// Takes `element` off the screen at once: transparent and inactive, its fades stopped.
void HideAtOnce(sa::Image* element) {
  sa::UiRect* rect = UiControls::RectOf(element);
  if (!rect) return;
  UiTween::Kill(*element);
  sa::Engine::Current().Tweens().KillTarget(rect);
  rect->SetAlpha(0);
  element->GetGameObject().SetActive(false);
}

}  // namespace

void MenuUiController::DescribeFields(sa::FieldList<MenuUiController>& fields) {
  fields.Add("title", &MenuUiController::title)
      .Add("mission", &MenuUiController::mission)
      .Add("missionButton", &MenuUiController::missionButton)
      .Add("start", &MenuUiController::start)
      .Add("buttons", &MenuUiController::buttons)
      .Add("round", &MenuUiController::round)
      .Add("rounds", &MenuUiController::rounds)
      .Add("bossHp", &MenuUiController::bossHp)
      .Add("bossHps", &MenuUiController::bossHps)
      .Add("settingAndPause", &MenuUiController::settingAndPause)
      .Add("setting", &MenuUiController::setting)
      .Add("pause", &MenuUiController::pause)
      .Add("greendot", &MenuUiController::greendot)
      .Add("ink", &MenuUiController::ink)
      .Add("skinButton", &MenuUiController::skinButton)
      .Add("roundSpacing", &MenuUiController::roundSpacing);
}

void MenuUiController::Awake() {
  // An instance that fails to register binds nothing, so a press is not handled twice.
  if (!SingletonInitialize()) return;
  if (missionButton) UiControls::Bind(missionButton.Get(), [this] { MissionStart(); });
  if (settingAndPause) UiControls::Bind(settingAndPause.Get(), [this] { OnSetting(); });
  if (skinButton) {
    UiControls::Bind(skinButton.Get(), [] {
      if (AgentSkinPanel* agents = AgentSkinPanel::Instance()) agents->OpenPanel();
    });
  }
}

void MenuUiController::OnFlow(const FlowNews& news) {
  switch (news.step) {
    case FlowStep::SetUpFailureCleared:
      OffRound();
      return;
    case FlowStep::SetUpCamerasAimed:
    case FlowStep::RetryStageHidden:
      OnMenu();
      return;
    case FlowStep::SetUpPosed:
      LevelUpdate();
      ChangeSetting(SettingType::Setting);
      return;
    case FlowStep::StartTitleLeft:
      OffMenu();
      return;
    case FlowStep::Started:
      if (news.stage) SettingRound(news.stage->roundNumber);
      return;
    case FlowStep::StartScriptRan:
      ChangeSetting(SettingType::Puase);
      return;
    case FlowStep::PhaseAdvanced:
      RoundClear(news.round);
      return;
    case FlowStep::RetryBegun:
      // The row is emptied before it is laid out anew. Later in the same retry OnMenu empties it
      // again, so the markers come back at the Started step.
      ResetRound();
      if (news.stage) SettingRound(news.stage->roundNumber);
      return;
    case FlowStep::RetryStageBack:
      ChangeSetting(SettingType::Setting);
      return;
    default:
      return;
  }
}

void MenuUiController::OnMenu() {
  if (MainUiController* hud = MainUiController::Instance()) hud->LineOff();
  if (sa::UiRect* rect = UiControls::RectOf(title.Get())) {
    title->GetGameObject().SetActive(true);
    UiTween::FadeGroup(*rect, 1, 0.3f).SetEase(sa::Ease::Linear);
  }
  if (sa::UiRect* rect = UiControls::RectOf(start.Get())) {
    // While the title's own start control is up, the prompt waits for it to be pressed.
    const bool titleWaits = missionButton && missionButton->GetGameObject().ActiveSelf();
    if (!titleWaits) start->GetGameObject().SetActive(true);
    // A blink from an earlier visit loops without end, so it is stopped before the new fade takes
    // over.
    Tweens().KillTarget(rect);
    sa::UiRect* blinking = rect;
    // The prompt first reaches full alpha in 0.3 s, then swings between 1 and 0.3, taking 0.75 s
    // each way.
    UiTween::FadeGroup(*rect, 1, 0.3f).SetEase(sa::Ease::Linear).OnComplete([blinking] {
      UiTween::FadeGroup(*blinking, 0.3f, 0.75f).SetEase(sa::Ease::Linear).SetLoops(-1, sa::LoopType::Yoyo);
    });
  }
  ResetRound();
  if (sa::UiRect* bar = buttons.Get()) {
    // MissionStart leaves the bar inactive once it has slid out, so it is switched on again before
    // it slides in.
    bar->GetGameObject().SetActive(true);
    UiTween::MoveY(*bar, ButtonsShownY, 0.4f).SetEase(sa::Ease::Linear);
  }
  OnOffGreenDot();
}

void MenuUiController::OffMenu() {
  // NOTE: at once, not faded out: the touch that starts the stage already begins the first
  // stroke, and in the slow motion of aiming a fade would leave the title over the stroke.
  HideAtOnce(title.Get());
  HideAtOnce(start.Get());
  // The bar only slides out here and stays active, unlike in MissionStart.
  if (sa::UiRect* bar = buttons.Get()) UiTween::MoveY(*bar, ButtonsHiddenY, 0.4f).SetEase(sa::Ease::Linear);
}

void MenuUiController::MissionStart() {
  if (sa::UiRect* rect = UiControls::RectOf(title.Get()))
    UiTween::FadeGroup(*rect, 0, 0.5f).SetEase(sa::Ease::Linear);
  if (sa::UiRect* bar = buttons.Get()) {
    sa::Ref<sa::GameObject> object(&bar->GetGameObject());
    UiTween::MoveY(*bar, ButtonsHiddenY, 0.4f)
        .SetEase(sa::Ease::Linear)
        .SetUpdate(sa::UpdateMode::RealTime)
        .OnComplete([object] {
          if (object) object->SetActive(false);
        });
  }
  if (GameController* game = GameController::Instance()) game->state = PlayerState::Menu;
  VirtualCameraManager* cameras = VirtualCameraManager::Instance();
  sa::VirtualCamera* startCamera = cameras ? cameras->GetCamera(VirtualCameraType::StartCamera) : nullptr;
  // An inactive start camera means the title has already been left, so the swap of controls is not
  // repeated. With no start camera at all, the swap below still takes place.
  if (startCamera && !startCamera->GetGameObject().ActiveSelf()) return;
  if (startCamera) {
    // Switching the camera off is what starts the blend to the next one, so the style has to be
    // set first.
    sa::Engine::Current().Cameras().SetDefaultBlendStyle(sa::BlendStyle::EaseIn);
    startCamera->GetGameObject().SetActive(false);
  }
  OffMissionstart();
}

// The title's start control and the prompt take turns; OffMissionstart is the reverse. OnMenu
// reads the control's active flag to decide whether the prompt may show.
void MenuUiController::OnMissionStart() {
  if (missionButton) missionButton->GetGameObject().SetActive(true);
  if (start) start->GetGameObject().SetActive(false);
}

void MenuUiController::OffMissionstart() {
  if (missionButton) missionButton->GetGameObject().SetActive(false);
  if (start) start->GetGameObject().SetActive(true);
}

void MenuUiController::LevelUpdate() {
  if (mission) mission->SetText(std::to_string(StageFlow::Current().Level()));
}

bool MenuUiController::IsBossStage() const { return StageFlow::Current().IsBossStage(); }

// Here currentRound is the number of rounds in the stage, not the round being played. A boss stage
// ignores it and takes its count from the flow.
void MenuUiController::SettingRound(int currentRound) {
  if (IsBossStage()) {
    OpenBossHP(StageFlow::Current().RoundNumber());
    return;
  }
  if (bossHp) bossHp->GetGameObject().SetActive(false);
  if (round) round->SetActive(true);
  // Limits the count to the markers that exist: with five of them, 7 shows five and -1 shows none.
  const int shown = std::clamp(currentRound, 0, static_cast<int>(rounds.size()));
  LayOutRow(rounds, shown);
  for (int i = 0; i < shown; ++i) {
    sa::Image* marker = rounds[static_cast<std::size_t>(i)].Get();
    sa::UiRect* rect = UiControls::RectOf(marker);
    if (!rect) continue;
    // ResetRound left the alpha at 0, which is what makes this fade visible.
    UiTween::FadeGroup(*rect, 1, 0.3f).SetEase(sa::Ease::Linear);
    marker->GetGameObject().SetActive(true);
  }
}

void MenuUiController::OpenBossHP(int count) {
  if (!bossHp) return;
  bossHp->GetGameObject().SetActive(true);
  const int shown = std::clamp(count, 0, static_cast<int>(bossHps.size()));
  LayOutRow(bossHps, shown);
  // The backing hugs the segments shown, with round ends as wide as it is tall.
  sa::UiRect* holder = UiControls::RectOf(bossHp.Get());
  const sa::UiRect* first = shown > 0 ? UiControls::RectOf(bossHps.front().Get()) : nullptr;
  // With a spacing of 60, segments 40 wide, a height of 50 and three segments, the width is 2 * 60
  // + 40 + 50 = 210, which leaves 25 at each end.
  if (holder && first) {
    const float height = holder->SizeDelta().y;
    holder->SetSizeDelta(
        {static_cast<float>(shown - 1) * roundSpacing + first->SizeDelta().x + height, height});
  }
  for (int i = 0; i < shown; ++i) {
    sa::Image* segment = bossHps[static_cast<std::size_t>(i)].Get();
    if (!segment) continue;
    segment->GetGameObject().SetActive(true);
    segment->GetTransform().SetLocalScale({1, 1, 1});
    if (sa::GameObject* fill = FillOf(segment)) {
      // A shrink started by BossClear may still be running and would empty the refilled segment.
      Tweens().KillTarget(fill->GetTransform());
      fill->GetTransform().SetLocalScale({1, 1, 1});
    }
  }
}

void MenuUiController::LayOutRow(const std::vector<sa::Ref<sa::Image>>& row, int count) const {
  // Only the first `count` elements show; centre them as one row about their holder.
  for (int i = 0; i < count; ++i) {
    sa::UiRect* rect = UiControls::RectOf(row[static_cast<std::size_t>(i)].Get());
    if (!rect) continue;
    // With a spacing of 60, three elements land at -60, 0 and 60, and two at -30 and 30. The
    // height set in the content is kept.
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * roundSpacing;
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
  }
}

void MenuUiController::ResetRound() {
  const bool boss = IsBossStage();
  for (const sa::Ref<sa::Image>& ref : rounds) {
    sa::Image* marker = ref.Get();
    if (!marker) continue;
    if (sa::UiRect* rect = UiControls::RectOf(marker)) {
      Tweens().KillTarget(rect);
      rect->SetAlpha(0);
    }
    if (sa::GameObject* fill = FillOf(marker)) {
      Tweens().KillTarget(fill->GetTransform());
      // Scale 0 stands for a round not yet cleared; RoundClear grows the fill to 1.
      fill->GetTransform().SetLocalScale({0, 0, 0});
      // The leading colons are needed: inside this class the plain name RoundClear means the
      // method, not the component type.
      if (::RoundClear* look = fill->GetComponent<::RoundClear>()) look->Round(boss);
    }
    marker->GetGameObject().SetActive(false);
  }
}

void MenuUiController::OffRound() {
  if (bossHp) bossHp->GetGameObject().SetActive(false);
  if (round) round->SetActive(false);
}

void MenuUiController::RoundPanel() {
  if (bossHp) bossHp->GetGameObject().SetActive(false);
}

void MenuUiController::RoundClear(int index) {
  // The index counts from 0 and names the round just finished. Boss stages show no round markers,
  // so the call does nothing there; an index outside the row is ignored as well.
  if (IsBossStage() || index < 0 || index >= static_cast<int>(rounds.size())) return;
  if (sa::GameObject* fill = FillOf(rounds[static_cast<std::size_t>(index)].Get())) {
    Tweens().Scale(fill->GetTransform(), 1.0f, 0.25f);
  }
}

// Health segments start full, so a beaten boss empties its fill, the opposite of a round marker.
void MenuUiController::BossClear(int boss) {
  if (!IsBossStage() || boss < 0 || boss >= static_cast<int>(bossHps.size())) return;
  if (sa::GameObject* fill = FillOf(bossHps[static_cast<std::size_t>(boss)].Get())) {
    Tweens().Scale(fill->GetTransform(), 0.0f, 0.25f);
  }
}

void MenuUiController::ChangeSetting(SettingType type) {
  // Stored before the check for the image, because OnSetting picks the panel to open by this value
  // and not by the face shown.
  settingType = type;
  sa::Image* face = settingAndPause.Get();
  if (!face) return;
  face->SetSpriteText(type == SettingType::Puase ? pause : setting);
}

void MenuUiController::OnSetting() {
  if (settingType == SettingType::Puase) {
    if (PausePanel* panel = PausePanel::Instance()) panel->OpenPaenl();
  } else if (settingType == SettingType::Setting) {
    if (SettingPanel* panel = SettingPanel::Instance()) panel->OpenPanel();
  }
}

void MenuUiController::OnOffGreenDot() {
  SkinController* skins = SkinController::Instance();
  const GameController* game = GameController::Instance();
  const AgentSkinPanel* agents = AgentSkinPanel::Instance();
  bool anyAffordable = false;
  const int count = skins ? skins->SkinCount() : 0;
  for (int i = 0; i < count; ++i) {
    const std::int32_t price = skins->GetNotHavePrice(i);
    // A price of -1 never counts as affordable, whatever the money. Otherwise an exact match is
    // enough: 500 in hand covers a price of 500.
    const bool affordable = price != -1 && game && game->money >= price;
    anyAffordable = anyAffordable || affordable;
    // The skip comes after the running result is updated, so a skin without a button still counts
    // for the menu's own dot.
    if (!agents || static_cast<std::size_t>(i) >= agents->GetSkins().size()) continue;
    const SkinButton* button = agents->GetSkins()[static_cast<std::size_t>(i)].Get();
    // The button's dot is its third child, so at least three children must be there before it is
    // touched.
    if (button && button->GetGameObject().ChildCount() > 2)
      button->GetGameObject().Child(2).SetActive(affordable);
  }
  if (greendot) greendot->SetActive(anyAffordable);
}
