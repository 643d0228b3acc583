#pragma once
#include <vector>

#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/content/FieldList.h"

/// The settings panel with the music, sound and vibration toggles (`SelectImage`). It does not
/// change the time scale. Sits on an active holder; `paenl` pops in while it is open and stays
/// active at scale 0 once closed.
class SettingPanel : public GenericSingletonClass<SettingPanel> {
 public:
  static constexpr const char* TypeName = "SettingPanel";

  sa::Ref<sa::GameObject> paenl;  ///< the panel body
  sa::Ref<sa::GameObject> close;  ///< its close control
  /// The vibration switch and its caption: hidden where nothing can vibrate (its stored setting
  /// stays as it was).
  std::vector<sa::Ref<sa::GameObject>> vibration;
  sa::Ref<sa::GameObject> card;  ///< the panel's backing card, shortened when the switch is hidden
  float vibrationRowHeight = 0;  ///< interface units the hidden switch's row gives back (card and close)
  PlayerState prevState = PlayerState::Menu;  ///< the game state before opening
  bool isOn = false;                          ///< the panel is up

  /// Designer fields: "paenl", "close", "vibration", "card" and "vibrationRowHeight".
  static void DescribeFields(sa::FieldList<SettingPanel>& fields) {
    fields.Add("paenl", &SettingPanel::paenl)
        .Add("close", &SettingPanel::close)
        .Add("vibration", &SettingPanel::vibration)
        .Add("card", &SettingPanel::card)
        .Add("vibrationRowHeight", &SettingPanel::vibrationRowHeight);
  }
  /// Registers the panel and wires its close control; hides the vibration switch when the
  /// engine's haptics cannot vibrate.
  void Awake() override;

  /// Opens the panel (once): aiming ends, state `Setting`, the body pops in over 0.5 s.
  void OpenPanel();
  /// Back to the state from before; the body shrinks away over 0.3 s.
  void ClosePanel();

 private:
  /// Closes the gap the hidden switch leaves: the close control moves up by the row and the card
  /// shortens by it, keeping its top edge.
  void CloseVibrationRow();
};
