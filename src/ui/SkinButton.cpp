/*
 * Dresses a skin's button in one of three faces and writes the skin's data into it. Each face
 * method first resolves the image references, then takes sprites and colours from the skin
 * controller, then switches the two badges. Each sets both badges, so the faces can follow one
 * another in any order. Describe is independent of the face.
 */
#include "ui/SkinButton.h"

#include <string>

#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/SkinController.h"

namespace {

void Dress(sa::Image* image, const std::string& sprite, const sa::Color& color) {
  if (!image) return;
  image->SetSpriteText(sprite);
  image->SetColor(color);
}

}  // namespace

void SkinButton::FindFaces() {
  sa::GameObject& object = GetGameObject();
  if (!background) background = object.GetComponent<sa::Image>();
  // Child(1) needs at least two children; with fewer the outline stays null and Dress skips it.
  if (!outLine && object.ChildCount() > 1) outLine = object.Child(1).GetComponent<sa::Image>();
}

void SkinButton::Show(std::string_view child, bool shown) {
  if (sa::GameObject* badge = GetGameObject().FindChild(child)) badge->SetActive(shown);
}

void SkinButton::LockSkin() {
  FindFaces();
  // Without a controller the sprites and colours stay as they were, but the badges still switch.
  if (const SkinController* faces = SkinController::Instance()) {
    Dress(background.Get(), faces->lockSkinBackGround, faces->lockSkinBackGroundColor);
    Dress(outLine.Get(), faces->lockSkinOutLine, faces->lockSkinOutLineColor);
  }
  Show("Lock", true);
  Show("Check", false);
}

void SkinButton::UnLockSkin() {
  FindFaces();
  if (const SkinController* faces = SkinController::Instance()) {
    Dress(background.Get(), faces->unLockSkinBackGround, faces->unLockSkinBackGroundColor);
    Dress(outLine.Get(), faces->unLockSkinOutLine, faces->unLockSkinOutLineColor);
  }
  Show("Lock", false);
  Show("Check", false);
}

void SkinButton::UseSkin() {
  FindFaces();
  if (const SkinController* faces = SkinController::Instance()) {
    // The equipped skin shares the unlocked background; only the outline and the check badge set
    // it apart.
    Dress(background.Get(), faces->unLockSkinBackGround, faces->unLockSkinBackGroundColor);
    Dress(outLine.Get(), faces->useSkinOutLine, faces->useSkinOutLineColor);
  }
  Show("Lock", false);
  Show("Check", true);
}

void SkinButton::Describe(const sa::render::Material& look, std::string_view name, std::int32_t price) {
  const sa::GameObject& object = GetGameObject();
  if (sa::GameObject* suit = object.FindChild("Portrait/Suit")) {
    if (sa::Image* image = suit->GetComponent<sa::Image>()) image->SetColor(look.color);
  }
  if (sa::GameObject* caption = object.FindChild("Caption")) {
    if (sa::Text* label = caption->GetComponent<sa::Text>()) label->SetText(name);
  }
  // The price is written whether or not the skin is owned; it sits under Lock, which shows only on
  // the locked face.
  if (sa::GameObject* tag = object.FindChild("Lock/Price/Value")) {
    if (sa::Text* label = tag->GetComponent<sa::Text>()) label->SetText(std::to_string(price));
  }
}
