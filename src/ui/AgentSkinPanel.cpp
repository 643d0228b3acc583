/*
 * Runs the skin shop panel: it opens over the game, previews the skin that is tapped, passes a
 * purchase or selection on to `SkinController`, and puts the game back as it was on closing.
 * `isOpen` gates the skin and buy buttons, the money label and repeated opens or closes.
 * `OpenPanel` stores the player state in `prevState` and `ClosePanel` writes it back, so the two
 * must stay paired. Skins are addressed throughout by their index in `skins`, which must match the
 * order of the catalogue's names and prices.
 */
#include "ui/AgentSkinPanel.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "progress/Progress.h"
#include "ui/MenuUiController.h"
#include "ui/SkinController.h"
#include "ui/UiControls.h"
#include "ui/UiTween.h"

namespace {

constexpr float ListDelay = 0.05f;
constexpr float ListDuration = 0.3f;
constexpr float PopDuration = 0.5f;
constexpr float PriceDropDuration = 0.2f;
constexpr float EffectScale = 0.95f;

sa::TweenEngine& Tweens() { return sa::Engine::Current().Tweens(); }

// Grows from whatever scale the control has now, so a control already at `scale` shows no real
// growth; callers that want it to appear from nothing set the scale to zero first. `OutBack`
// overshoots the target briefly before settling.
sa::TweenHandle Pop(sa::GameObject& control, float scale) {
  return Tweens().Scale(control.GetTransform(), scale, PopDuration).SetEase(sa::Ease::OutBack);
}

/// A menu that was up when the panel opened steps aside for the preview and comes back after.
bool MenuShows(PlayerState state) { return state == PlayerState::MenuWait || state == PlayerState::Menu; }

}  // namespace

void AgentSkinPanel::DescribeFields(sa::FieldList<AgentSkinPanel>& fields) {
  fields.Add("backGroundPanel", &AgentSkinPanel::backGroundPanel)
      .Add("backGroundPanel2", &AgentSkinPanel::backGroundPanel2)
      .Add("skinBackPanel", &AgentSkinPanel::skinBackPanel)
      .Add("skinCamera", &AgentSkinPanel::skinCamera)
      .Add("skinName", &AgentSkinPanel::skinName)
      .Add("weaponName", &AgentSkinPanel::weaponName)
      .Add("skins", &AgentSkinPanel::skins)
      .Add("backGroundEffect", &AgentSkinPanel::backGroundEffect)
      .Add("price", &AgentSkinPanel::price)
      .Add("start", &AgentSkinPanel::start)
      .Add("select", &AgentSkinPanel::select)
      .Add("priceText", &AgentSkinPanel::priceText)
      .Add("skinPosition", &AgentSkinPanel::skinPosition)
      .Add("close", &AgentSkinPanel::close)
      .Add("money", &AgentSkinPanel::money)
      .Add("cursor", &AgentSkinPanel::cursor)
      .Add("priceColor", &AgentSkinPanel::priceColor)
      .Add("poorPriceColor", &AgentSkinPanel::poorPriceColor);
}

void AgentSkinPanel::Awake() {
  // An instance that fails to become the singleton stops here and binds no buttons.
  if (!SingletonInitialize()) return;
  if (sa::UiRect* list = skinBackPanel.Get()) list->SetAnchoredPosition(ListHidden);
  for (std::size_t i = 0; i < skins.size(); ++i) {
    // Captured by value, so each button keeps its own skin number after the loop has moved on.
    const int number = static_cast<int>(i);
    UiControls::Bind(skins[i].Get(), [this, number] {
      if (isOpen) SelectSkin(number);
    });
  }
  // The price tag and the select button share one action; whether it ends as a purchase or a plain
  // selection is left to the catalogue.
  const auto buy = [this] {
    if (isOpen) BuySkin();
  };
  UiControls::Bind(price.Get(), buy);
  UiControls::Bind(select.Get(), buy);
  UiControls::Bind(start.Get(), [this] { ClosePanel(); });
  UiControls::Bind(close.Get(), [this] { ClosePanel(); });
}

void AgentSkinPanel::Update() {
  if (!isOpen) return;
  const GameController* game = GameController::Instance();
  sa::Text* label = money.Get();
  // The label is rewritten only when the amount differs from the last one shown, which avoids
  // building a string every frame.
  if (!game || !label || game->money == shownMoney) return;
  shownMoney = game->money;
  label->SetText(std::to_string(shownMoney));
}

// Covers a panel disabled while still open, when `ClosePanel` has not run to end the camera cut.
void AgentSkinPanel::OnDisable() { cut.Release(); }

// A negative number or a missing catalogue leaves both labels as they were. Each label is also
// checked against its own list, so a skin without a weapon name still shows its skin name.
void AgentSkinPanel::ShowNames(int number) {
  const SkinController* catalogue = SkinController::Instance();
  if (!catalogue || number < 0) return;
  const auto index = static_cast<std::size_t>(number);
  if (sa::Text* text = skinName.Get(); text && index < catalogue->names.size())
    text->SetText(catalogue->names[index]);
  if (sa::Text* text = weaponName.Get(); text && index < catalogue->weaponNames.size())
    text->SetText(catalogue->weaponNames[index]);
}

void AgentSkinPanel::MoveCursor(int number) {
  sa::UiRect* frame = cursor.Get();
  if (!frame || number < 0 || static_cast<std::size_t>(number) >= skins.size()) return;
  SkinButton* button = skins[static_cast<std::size_t>(number)].Get();
  const sa::UiRect* rect = UiControls::RectOf(button);
  // The frame lies among the buttons, so their anchored positions are its own.
  if (!rect || rect->GetGameObject().Parent() != frame->GetGameObject().Parent()) return;
  frame->GetGameObject().SetActive(true);
  frame->SetAnchoredPosition(rect->AnchoredPosition());
}

void AgentSkinPanel::OpenPanel() {
  if (isOpen) return;
  isOpen = true;
  const Progress progress = Progress::Current();
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlayEffectSoundStart("New Agnet Panel", 1, GetTransform());
  // Read once, so the names and the cursor both start on the skin in use.
  const int equipped = SkinController::EquippedSkin();
  ShowNames(equipped);
  if (sa::UiRect* content = skinPosition.Get()) {
    // Returns the list to the scroll position that `BuySkin` last stored.
    content->SetAnchoredPosition(
        {progress.Get(Progress::SelectPositionX), progress.Get(Progress::SelectPositionY)});
  }
  CheckBuyedSkins();
  if (SkinController* catalogue = SkinController::Instance()) catalogue->OnRotation();
  cut.Show(skinCamera.Get(), true, *this);
  GameController* game = GameController::Instance();
  if (game) {
    // Must be saved before the state is overwritten on the next line, or closing would return the
    // player to `Skin`.
    prevState = game->state;
    game->state = PlayerState::Skin;
  }
  if (MenuShows(prevState)) {
    if (MenuUiController* menu = MenuUiController::Instance()) menu->OffMenu();
  }
  if (backGroundPanel) backGroundPanel->SetActive(true);
  if (backGroundPanel2) backGroundPanel2->SetActive(true);
  if (sa::UiRect* list = skinBackPanel.Get()) {
    // A slide still running would fight the new one over the same position.
    UiTween::Kill(*list);
    UiTween::MoveY(*list, ListShownY, ListDuration).SetDelay(ListDelay).SetEase(sa::Ease::OutBack);
  }
  if (sa::GameObject* use = start.Get()) {
    use->SetActive(true);
    Pop(*use, 1);
  }
  MoveCursor(equipped);
  // One less than the real amount forces a mismatch: with 300 coins this holds 299, so `Update`
  // sees a change and writes "300".
  shownMoney = game ? game->money - 1 : 0;  // the next Update writes the label
}

void AgentSkinPanel::CheckBuyedSkins() {
  SkinController* catalogue = SkinController::Instance();
  const int equipped = SkinController::EquippedSkin();
  for (std::size_t i = 0; i < skins.size(); ++i) {
    SkinButton* button = skins[i].Get();
    if (!button) continue;
    const int number = static_cast<int>(i);
    // The picture and name lists are checked separately because either may be shorter than the row
    // of buttons; a button past their end keeps the description it had.
    if (catalogue && catalogue->IsSkin(number) && i < catalogue->skins.size() && i < catalogue->names.size())
      button->Describe(catalogue->skins[i], catalogue->names[i], catalogue->prices[i]);
    // Ownership is tested before equipment, so a skin that is not owned shows as locked even if
    // its number is the equipped one.
    if (!SkinController::IsBuyedSkin(number)) {
      button->LockSkin();
    } else if (number == equipped) {
      button->UseSkin();
    } else {
      button->UnLockSkin();
    }
  }
}

// Previews a skin without buying or equipping it. An owned skin leads to the start or select
// button and shrinks the price away; one not owned brings up its price instead.
void AgentSkinPanel::SelectSkin(int number) {
  ShowNames(number);
  // Completed rather than frozen: a tap during a pop must not leave a control half-grown.
  for (const sa::Ref<sa::GameObject>& control : {price, start, select, backGroundEffect}) {
    if (control) Tweens().KillTarget(control->GetTransform(), true);
  }
  if (sa::GameObject* effect = backGroundEffect.Get()) {
    // Zeroed so that each tap replays the pop from nothing up to 0.95.
    effect->GetTransform().SetLocalScale({0, 0, 0});
    Pop(*effect, EffectScale);
  }
  SkinController* catalogue = SkinController::Instance();
  if (SkinController::IsBuyedSkin(number)) {
    if (number == SkinController::EquippedSkin()) {
      if (start) start->SetActive(true);
    } else {
      if (start) start->SetActive(false);
      if (sa::GameObject* choose = select.Get()) {
        choose->SetActive(true);
        Pop(*choose, 1);
      }
    }
    // Only the scale goes to zero; the tag stays active, and a later pop grows it back from there.
    if (price) Tweens().Scale(price->GetTransform(), 0.0f, PriceDropDuration).SetEase(sa::Ease::Linear);
  } else if (sa::GameObject* tag = price.Get()) {
    tag->SetActive(true);
    Pop(*tag, 1);
    if (sa::Text* text = priceText.Get(); text && catalogue && catalogue->IsSkin(number)) {
      const std::int32_t cost = catalogue->prices[static_cast<std::size_t>(number)];
      text->SetText(std::to_string(cost));
      const GameController* game = GameController::Instance();
      // Having exactly the price is enough: 500 coins against a cost of 500 gives the normal
      // colour. With no game controller the price shows as too expensive.
      text->SetColor(game && game->money >= cost ? priceColor : poorPriceColor);
    }
  }
  if (catalogue) catalogue->ChangeSkin(number);
  MoveCursor(number);
}

// Stores the scroll position first, so the next opening shows the list where the player left it.
// Which skin is meant is not passed along: the catalogue has to know it from the `ChangeSkin` call
// made by the last tap.
void AgentSkinPanel::BuySkin() {
  Progress progress = Progress::Current();
  const sa::Vec2 place = skinPosition ? skinPosition->AnchoredPosition() : sa::Vec2{0, 0};
  // Not flushed here: the purchase or selection that follows flushes the store.
  progress.Set(Progress::SelectPositionX, place.x);
  progress.Set(Progress::SelectPositionY, place.y);
  progress.Set(Progress::SelectPositionZ, 0);
  if (SkinController* catalogue = SkinController::Instance()) catalogue->SelectSkin();
}

void AgentSkinPanel::OffPricePanel() {
  if (sa::GameObject* tag = price.Get()) {
    // The tag is switched off only after the shrink ends, since doing it at once would hide the
    // animation; the reference is checked again at that point.
    sa::Ref<sa::GameObject> shrinking(tag);
    Tweens().Scale(tag->GetTransform(), 0.0f, PopDuration).SetEase(sa::Ease::OutBack).OnComplete([shrinking] {
      if (shrinking) shrinking->SetActive(false);
    });
  }
  if (select) select->SetActive(true);
}

void AgentSkinPanel::OnStartButton() {
  sa::GameObject* use = start.Get();
  if (!use) return;
  // Shown from nothing, so the equip reads as a change even when it was hidden at full size.
  if (!use->ActiveSelf()) use->GetTransform().SetLocalScale({0, 0, 0});
  use->SetActive(true);
  Pop(*use, 1);
}

// Undoes `OpenPanel`. The early return matters because a second close would write an outdated
// `prevState` over the current game state.
void AgentSkinPanel::ClosePanel() {
  if (!isOpen) return;
  isOpen = false;
  if (MenuUiController* menu = MenuUiController::Instance()) menu->OnOffGreenDot();
  if (GameController* game = GameController::Instance()) game->state = prevState;
  if (SkinController* catalogue = SkinController::Instance()) catalogue->OffRotation();
  cut.Show(skinCamera.Get(), false, *this);
  if (price) price->SetActive(false);
  if (start) start->SetActive(false);
  for (const sa::Ref<sa::GameObject>& control : {price, select, start}) {
    if (!control) continue;
    // Tweens are killed before the scale is zeroed, or a pop in progress would grow the control
    // again. Starting from zero is also what lets the start button pop at the next opening.
    Tweens().KillTarget(control->GetTransform());
    control->GetTransform().SetLocalScale({0, 0, 0});
  }
  if (backGroundPanel) backGroundPanel->SetActive(false);
  if (backGroundPanel2) backGroundPanel2->SetActive(false);
  if (sa::UiRect* list = skinBackPanel.Get()) {
    UiTween::Kill(*list);
    // Placed without a slide, ready for the next opening to move it in from here.
    list->SetAnchoredPosition(ListHidden);
  }
  // Tests the state from before opening, so the menu returns only if `OpenPanel` had put it away.
  if (MenuShows(prevState)) {
    if (MenuUiController* menu = MenuUiController::Instance()) menu->OnMenu();
  }
}
