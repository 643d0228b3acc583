#include "ui/SelectImage.h"

#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiRect.h"
#include "ui/MainUiController.h"

namespace {

void ApplySprite(sa::Image* image, const std::string& face) {
  if (!image || face.empty()) return;
  if (const auto sprite = sa::ParseSprite(face)) {
    image->SetSprite(*sprite);
  } else {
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

std::string_view SelectImage::KeyOf(SettingType type) {
  switch (type) {
    case SettingType::HapTic:
      return "Haptic";
    case SettingType::Sound:
      return "Sound";
    case SettingType::Music:
      return "Music";
    default:
      return {};
  }
}

void SelectImage::Awake() {
  if (sa::UiRect* rect = GetGameObject().GetComponent<sa::UiRect>()) {
    rect->SetRaycastTarget(true);
    rect->OnPointerDown().Add([this](const sa::UiPointer& pointer) { OnPointerDown(pointer); });
  }
}

void SelectImage::OnEnable() {
  const std::string_view key = KeyOf(type);
  if (key.empty()) return;
  GetGameObject().SetName(std::string(key));
  ShowFaces(Utility::GetIntToBoolean(sa::Engine::Current().Settings().GetInt(key, 0)));
}

void SelectImage::OnPointerDown(const sa::UiPointer& pointer) {
  (void)pointer;
  const std::string_view key = KeyOf(type);
  if (key.empty()) return;
  sa::SettingsStore& settings = sa::Engine::Current().Settings();
  const bool wasOff = Utility::GetIntToBoolean(settings.GetInt(key, 0));
  ShowFaces(!wasOff);
  settings.SetInt(key, Utility::GetBoolToInt(!wasOff));
  settings.SaveOrLog();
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
