/*
 * Holds the skin catalogue and carries a choice from preview to purchase to the agent. Awake
 * builds the looks, grants skin 0 and shows the equipped skin; ChangeSkin then only previews a
 * skin, and SelectSkin buys or equips the one previewed. GetSkin grants and equips without
 * payment. Ownership flags and the equipped index live in Progress, while currentSkinIndex is the
 * selection, which may be a skin not owned. OnRotation drops such a selection and returns to the
 * equipped skin.
 */
#include "ui/SkinController.h"

#include "aiming/PlayerController.h"
#include "audio/AudioManager.h"
#include "core/GameController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/components/MeshRenderer.h"
#include "progress/Progress.h"
#include "ui/AgentSkinPanel.h"
#include "ui/MenuUiController.h"

void SkinController::DescribeFields(sa::FieldList<SkinController>& fields) {
  fields.Add("mouseDown", &SkinController::mouseDown)
      .Add("render", &SkinController::render)
      .Add("animator", &SkinController::animator)
      .Add("prices", &SkinController::prices)
      .Add("names", &SkinController::names)
      .Add("weaponPanel", &SkinController::weaponPanel)
      .Add("weapons", &SkinController::weapons)
      .Add("weaponNames", &SkinController::weaponNames)
      .Add("skinColors", &SkinController::skinColors)
      .Add("skinEmissions", &SkinController::skinEmissions)
      .Add("lockSkinBackGround", &SkinController::lockSkinBackGround)
      .Add("lockSkinOutLine", &SkinController::lockSkinOutLine)
      .Add("unLockSkinBackGround", &SkinController::unLockSkinBackGround)
      .Add("unLockSkinOutLine", &SkinController::unLockSkinOutLine)
      .Add("useSkinOutLine", &SkinController::useSkinOutLine)
      .Add("lockSkinBackGroundColor", &SkinController::lockSkinBackGroundColor)
      .Add("lockSkinOutLineColor", &SkinController::lockSkinOutLineColor)
      .Add("unLockSkinBackGroundColor", &SkinController::unLockSkinBackGroundColor)
      .Add("unLockSkinOutLineColor", &SkinController::unLockSkinOutLineColor)
      .Add("useSkinOutLineColor", &SkinController::useSkinOutLineColor);
}

void SkinController::Awake() {
  if (!SingletonInitialize()) return;
  // The looks must exist before ShowOnPreview below, which takes the body's colours from skins.
  BuildLooks();
  // Not flushed: the next flush (any purchase or stage) carries it, and it is rewritten at
  // every start anyway.
  Progress::Current().SetSkinFlag(0, 1);
  currentSkinIndex = EquippedSkin();
  // Taken before the first turn, so OnRotation has an unturned pose to return to.
  if (sa::Transform* turning = TurningTransform()) restRotation = turning->LocalRotation();
  ShowOnPreview(currentSkinIndex);
}

// Uses the length of prices as the catalogue size. A list of another length is logged and loading
// goes on, which is why users of skins and weapons check the index first.
void SkinController::BuildLooks() {
  const std::size_t count = prices.size();
  const auto mismatch = [&](const char* field, std::size_t length) {
    if (length == count) return;
    sa::log::Error("content: " + GetGameObject().Path() + ": SkinController." + field + ": " +
                   std::to_string(length) + " entries for " + std::to_string(count) +
                   " prices; every catalogue list needs one entry per skin");
  };
  mismatch("names", names.size());
  mismatch("weapons", weapons.size());
  mismatch("weaponNames", weaponNames.size());
  if (skinColors.empty()) return;  // looks given in code (tests) are kept
  mismatch("skinColors", skinColors.size());
  skins.clear();
  for (std::size_t i = 0; i < skinColors.size(); ++i) {
    sa::render::Material look;
    look.color = {skinColors[i].x, skinColors[i].y, skinColors[i].z, 1};
    // With 9 colours and 4 emissions, skins 0 to 3 get theirs and 4 to 8 keep the material's
    // default.
    if (i < skinEmissions.size())
      look.emission = {skinEmissions[i].x, skinEmissions[i].y, skinEmissions[i].z, 1};
    skins.push_back(look);
  }
}

int SkinController::EquippedSkin() { return Progress::Current().Get(Progress::UseSkin); }

bool SkinController::IsBuyedSkin(int skinNumber) { return Progress::Current().SkinFlag(skinNumber) > 0; }

// Returns -1 for an owned skin, so a price of 0 still means not owned. The number must be an index
// within prices.
std::int32_t SkinController::GetNotHavePrice(int skinNumber) {
  if (IsBuyedSkin(skinNumber)) return -1;
  return prices[static_cast<std::size_t>(skinNumber)];
}

void SkinController::ShowOnPreview(int skinNumber) {
  if (skinNumber < 0) return;
  const auto index = static_cast<std::size_t>(skinNumber);
  if (index < weapons.size()) {
    // Hiding comes before showing: when the same weapon is chosen again, it is switched off and
    // then on and ends up visible.
    if (sa::GameObject* shown = currentWeapon.Get()) shown->SetActive(false);
    currentWeapon = weapons[index];
    if (sa::GameObject* shown = currentWeapon.Get()) shown->SetActive(true);
  }
  sa::render::MeshRenderer* body = render.Get();
  if (body && index < skins.size()) {
    body->color = skins[index].color;
    body->emission = skins[index].emission;
  }
}

void SkinController::ChangeSkin(int skinNumber) {
  // Recorded before the check, so after a number IsSkin rejects, SelectSkin returns without buying
  // the skin chosen earlier.
  currentSkinIndex = skinNumber;
  if (!IsSkin(skinNumber)) return;
  ShowOnPreview(skinNumber);
  if (sa::Animator* preview = animator.Get()) preview->SetTrigger(PutTrigger);
}

void SkinController::SelectSkin() {
  const int i = currentSkinIndex;
  if (!IsSkin(i)) return;
  const auto index = static_cast<std::size_t>(i);
  Progress progress = Progress::Current();
  GameController* game = GameController::Instance();
  AgentSkinPanel* panel = AgentSkinPanel::Instance();
  if (!IsBuyedSkin(i)) {
    const std::int32_t price = prices[index];
    // Money equal to the price is enough: at a price of 500, 500 buys and 499 is refused. The
    // return also guarantees game is not null for AddMoney below.
    if (!game || game->money < price) {
      sa::log::Info("Skin 구매 실패 ( 돈 부족 )");
      return;
    }
    if (AudioManager* audio = AudioManager::Instance())
      audio->PlayEffectSoundStart("ItemBuy", 1, GetTransform());
    sa::log::Info("Skin 구매 성공");
    progress.SetSkinFlag(i, 1);
    progress.Set(Progress::UseSkin, i);
    progress.Flush();
    if (index < skins.size()) currentSkin = skins[index];
    game->AddMoney(-price);
    if (panel) {
      panel->OffPricePanel();
      panel->CheckBuyedSkins();
    }
    if (MenuUiController* menu = MenuUiController::Instance()) menu->OnOffGreenDot();
  } else {
    if (index < skins.size()) currentSkin = skins[index];
    progress.Set(Progress::UseSkin, i);
    progress.Flush();
    if (panel) {
      panel->OnStartButton();
      panel->CheckBuyedSkins();
    }
  }
  // Both paths end here, so a bought skin is worn at once; a refused purchase has already
  // returned.
  PlayerController* agent = PlayerController::Instance();
  if (agent && index < skins.size()) agent->UpdateSkin(skins[index], i);
}

// Sets the flag and equips in one flush, but leaves the money, the preview and the agent panel
// alone.
void SkinController::GetSkin(int skinNumber) {
  if (!IsSkin(skinNumber)) return;
  const auto index = static_cast<std::size_t>(skinNumber);
  if (index < skins.size()) currentSkin = skins[index];
  currentSkinIndex = skinNumber;
  Progress progress = Progress::Current();
  progress.SetSkinFlag(skinNumber, 1);
  progress.Set(Progress::UseSkin, skinNumber);
  progress.Flush();
  PlayerController* agent = PlayerController::Instance();
  if (agent && index < skins.size()) agent->UpdateSkin(skins[index], skinNumber);
}

sa::Transform* SkinController::TurningTransform() const {
  // The animator poses the parts below it, so turning its object never fights the pose.
  if (const sa::Animator* preview = animator.Get()) return &preview->GetTransform();
  if (const sa::render::MeshRenderer* body = render.Get()) return &body->GetTransform();
  return nullptr;
}

void SkinController::OnRotation() {
  currentSkinIndex = EquippedSkin();
  ShowOnPreview(currentSkinIndex);
  sa::Transform* turning = TurningTransform();
  if (!turning) return;
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  // An old turn still running would go on changing the rotation that is reset next.
  tweens.KillTarget(*turning);
  // Each opening starts facing the camera, however far the last one had turned.
  turning->SetLocalRotation(restRotation);
  // A whole 360 degree turn ends where it began and the speed is even, so each restart joins
  // without a jump. It repeats until a KillTarget call ends it.
  tweens.LocalRotate(*turning, {0, 360, 0}, TurnPeriod, sa::RotateMode::LocalAxisAdd)
      .SetEase(sa::Ease::Linear)
      .SetLoops(-1, sa::LoopType::Restart);
}

void SkinController::OffRotation() {
  // The rotation stays where the turn stopped; the next OnRotation resets it.
  if (sa::Transform* turning = TurningTransform()) sa::Engine::Current().Tweens().KillTarget(*turning);
}
