/*
 * Runs a settings toggle from stored value to picture and back. OnEnable reads the value under the
 * key that KeyOf gives for the type, and a press reads it again, inverts it, redraws and stores.
 * Both go through ShowFaces, whose argument means off, matching the stored 1 for off. A type
 * without a key leaves the toggle inert.
 */
#include "ui/SelectImage.h"

#include "core/Utility.h"
#include "platform/log/Log.h"
#include "platform/ui/UiRect.h"
#include "ui/MainUiController.h"

namespace {

void ApplySprite(sa::Image* image, const std::string& face) {
  // An empty sprite text means the image keeps the sprite it has, so a toggle may differ by colour
  // alone.
  if (!image || face.empty()) return;
  if (!image->SetSpriteText(face)) {
    sa::log::Error("ui: " + image->GetGameObject().Path() + ": SelectImage: \"" + face +
                   "\" names no sprite");
  }
}

}  // namespace

void SelectImage::DescribeFields(sa::FieldList<SelectImage>& fields) {
  fields.Add("settingType", &SelectImage::type, 5)
      .Add("myImg", &SelectImage::myImg)
      .Add("originSprite", &SelectImage::originSprite)
      .Add("changeSprite", &SelectImage::changeSprite)
      .Add("backgroundPanel", &SelectImage::backgroundPanel)
      .Add("backgroundOrigin", &SelectImage::backgroundOrigin)
      .Add("backgroundChaned", &SelectImage::backgroundChaned)
      .Add("backgroundOriginColor", &SelectImage::backgroundOriginColor)
      .Add("backgroundChanedColor", &SelectImage::backgroundChanedColor)
      .Add("label", &SelectImage::label);
}

const Progress::IntKey* SelectImage::KeyOf(SettingType type) {
  switch (type) {
    case SettingType::HapTic:
      return &Progress::Haptic;
    case SettingType::Sound:
      return &Progress::Sound;
    case SettingType::Music:
      return &Progress::Music;
    default:
      return nullptr;
  }
}

void SelectImage::Awake() {
  // Without a UiRect no listener is added, so the toggle shows its state but takes no presses.
  if (sa::UiRect* rect = GetGameObject().GetComponent<sa::UiRect>()) {
    rect->SetRaycastTarget(true);
    rect->OnPointerDown().Add([this](const sa::UiPointer& pointer) { OnPointerDown(pointer); });
  }
}

void SelectImage::OnEnable() {
  const Progress::IntKey* key = KeyOf(type);
  if (!key) return;
  GetGameObject().SetName(std::string(key->name));
  ShowFaces(Utility::GetIntToBoolean(Progress::Current().Get(*key)));
}

void SelectImage::OnPointerDown(const sa::UiPointer& pointer) {
  (void)pointer;
  const Progress::IntKey* key = KeyOf(type);
  if (!key) return;
  Progress progress = Progress::Current();
  const bool wasOff = Utility::GetIntToBoolean(progress.Get(*key));
  // From a stored 0, wasOff is false, so the off faces show and 1 is stored; the next press reads
  // 1 and stores 0.
  ShowFaces(!wasOff);
  progress.Set(*key, Utility::GetBoolToInt(!wasOff));
  progress.Flush();
  if (MainUiController* hud = MainUiController::Instance()) hud->SelectButton();
}

void SelectImage::ShowFaces(bool off) {
  ApplySprite(myImg.Get(), off ? changeSprite : originSprite);
  if (sa::Image* backing = backgroundPanel.Get()) {
    ApplySprite(backing, off ? backgroundChaned : backgroundOrigin);
    backing->SetColor(off ? backgroundChanedColor : backgroundOriginColor);
  }
  if (sa::Text* text = label.Get()) text->SetText(off ? "OFF" : "ON");
}
