#pragma once
#include <string>
#include <vector>

#include "core/FlowListener.h"
#include "core/GameController.h"
#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "core/StageFlow.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

/// The title screen and the stage HUD: title and blinking start prompt, the menu button bar, the
/// level number, the round markers (or boss health segments), the corner button (settings
/// before a stage starts, pause during play) and the green dot that tells the player a skin is
/// affordable. `EndMenu`, called by the first touch, is what starts a stage. Every reference
/// may be missing (a scene without the HUD). It listens to the game flow for the title, the
/// rounds, the level and the corner button's mode.
class MenuUiController : public GenericSingletonClass<MenuUiController>, public FlowListener {
 public:
  static constexpr const char* TypeName = "MenuUiController";
  /// Anchored heights of the menu button bar: in view, and out of view below the screen.
  static constexpr float ButtonsShownY = -2201;
  static constexpr float ButtonsHiddenY = -3000;

  sa::Ref<sa::Image> title;                        ///< the title artwork
  sa::Ref<sa::Text> mission;                       ///< the level number
  sa::Ref<sa::Button> missionButton;               ///< the title screen's start control
  sa::Ref<sa::Image> start;                        ///< the prompt asking for a touch to start
  sa::Ref<sa::UiRect> buttons;                     ///< the menu button bar, slid in and out vertically
  sa::Ref<sa::GameObject> round;                   ///< holder of the round markers
  std::vector<sa::Ref<sa::Image>> rounds;          ///< round markers; child 0 of each is its fill
  sa::Ref<sa::Image> bossHp;                       ///< holder of the boss health segments
  std::vector<sa::Ref<sa::Image>> bossHps;         ///< boss health segments; child 0 of each is its fill
  sa::Ref<sa::Image> settingAndPause;              ///< the corner button's face
  std::string setting = "Icon:gear";               ///< the corner button's settings face (sprite text)
  std::string pause = "Icon:pause";                ///< the corner button's pause face (sprite text)
  SettingType settingType = SettingType::Setting;  ///< the corner button's mode: `Puase` or `Setting`
  sa::Ref<sa::GameObject> greendot;                ///< the skin-affordable dot on the menu's agents control
  sa::Ref<sa::Slider> ink;                         ///< the ink gauge of path drawing; full at 1
  sa::Ref<sa::Button> skinButton;                  ///< the menu's agents control (opens the agent panel)
  float roundSpacing = 96;                         ///< distance between the centres of shown markers

  /// Designer fields: every reference above and "setting", "pause" and "roundSpacing".
  static void DescribeFields(sa::FieldList<MenuUiController>& fields);
  /// Registers the controller and wires the start, corner and agents controls.
  void Awake() override;
  /// The flow's steps the title and the stage HUD take part in (set-up, start, phase ends and
  /// retry).
  void OnFlow(const FlowNews& news) override;

  /// Shows the title, the blinking start prompt and the menu buttons; empties the markers.
  void OnMenu();
  /// Takes the title and prompt off the screen at once and slides the buttons out.
  void OffMenu();
  /// The first touch that counts as play: starts the stage while the game waits in `Menu`.
  void EndMenu() {
    if (GameController::Require().state == PlayerState::Menu) StageFlow::Current().StageStart();
  }
  /// The title's start control: leaves the title for the stage view and its prompt.
  void MissionStart();
  /// Shows the title's start control and hides the prompt.
  void OnMissionStart();
  /// Hides the title's start control and shows the prompt.
  void OffMissionstart();
  /// Shows the level number.
  void LevelUpdate();
  /// Shows `currentRound` round markers, or on a boss stage the boss health segments.
  void SettingRound(int currentRound);
  /// Empties and hides every round marker.
  void ResetRound();
  /// Hides round markers and boss health.
  void OffRound();
  /// Hides the boss health.
  void RoundPanel();
  /// Fills round marker `round` (nothing on a boss stage).
  void RoundClear(int round);
  /// Takes boss health segment `boss` away (boss stages only).
  void BossClear(int boss);
  /// Sets what the corner button does and its face.
  void ChangeSetting(SettingType type);
  /// The corner button: the pause panel in `Puase` mode, the settings panel in `Setting` mode.
  void OnSetting();
  /// Shows each skin button's affordable mark and the green dot for the skins the money buys.
  void OnOffGreenDot();

 private:
  bool IsBossStage() const;
  void OpenBossHP(int count);
  void LayOutRow(const std::vector<sa::Ref<sa::Image>>& row, int count) const;
};
