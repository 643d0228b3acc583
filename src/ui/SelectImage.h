#pragma once
#include <string>
#include <string_view>

#include "core/GameTypes.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointer.h"
#include "progress/Progress.h"

/// One on/off toggle of the settings panel. The stored value under its key (`Progress::Music`,
/// `Progress::Sound` or `Progress::Haptic`) is 1 when that feedback is off and 0 when on; a press
/// flips it and stores it at once. The faces are sprites (in the sprite text form) and, since our
/// sprites carry no colour, a background colour and an optional "ON"/"OFF" label.
class SelectImage : public sa::Component {
 public:
  static constexpr const char* TypeName = "SelectImage";

  SettingType type = SettingType::Sound;                       ///< `HapTic`, `Sound` or `Music`
  sa::Ref<sa::Image> myImg;                                    ///< the toggle's icon
  std::string originSprite;                                    ///< icon while on
  std::string changeSprite;                                    ///< icon while off
  sa::Ref<sa::Image> backgroundPanel;                          ///< the toggle's backing, or none
  std::string backgroundOrigin;                                ///< backing while on
  std::string backgroundChaned;                                ///< backing while off
  sa::Color backgroundOriginColor{0.239f, 0.863f, 0.518f, 1};  ///< backing colour while on
  sa::Color backgroundChanedColor{0.33f, 0.37f, 0.47f, 1};     ///< backing colour while off
  sa::Ref<sa::Text> label;                                     ///< shows "ON" or "OFF", or none

  /// Designer fields: "settingType" (`type`: 2 HapTic, 3 Sound, 4 Music; content keeps "type" for
  /// the component kind), the references and sprite texts
  /// above by name, "backgroundOriginColor", "backgroundChanedColor" and "label".
  static void DescribeFields(sa::FieldList<SelectImage>& fields);
  /// The stored switch of `type`, or null for a kind without one.
  static const Progress::IntKey* KeyOf(SettingType type);

  /// Listens for presses on its own rectangle.
  void Awake() override;
  /// Names its object after its key and shows the stored state.
  void OnEnable() override;
  /// Flips the stored value, shows it and plays the click sound.
  void OnPointerDown(const sa::UiPointer& pointer);

 private:
  void ShowFaces(bool off);
};
