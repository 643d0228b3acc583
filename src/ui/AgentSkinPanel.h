#pragma once
#include <cstdint>
#include <vector>

#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "ui/PreviewCameraCut.h"
#include "ui/SkinButton.h"

/// The agent panel: the turning preview filmed by its own camera, the skin list sliding up from
/// below with one button per skin, the skin's name and weapon name, and one control where the
/// price tag (buy), the select control (equip an owned skin) and the use control (the equipped
/// skin; closes the panel) take turns. The game state is `Skin` while it is open.
class AgentSkinPanel : public GenericSingletonClass<AgentSkinPanel> {
 public:
  static constexpr const char* TypeName = "AgentSkinPanel";
  /// Anchored position of the skin list out of view below the screen.
  static constexpr sa::Vec2 ListHidden{0, -1159};
  /// Anchored height of the skin list in view.
  static constexpr float ListShownY = 191;

  sa::Ref<sa::GameObject> backGroundPanel;    ///< the full-screen backing (blocks touches) with the header
  sa::Ref<sa::GameObject> backGroundPanel2;   ///< the name plate over the preview
  sa::Ref<sa::UiRect> skinBackPanel;          ///< the sliding skin list panel
  sa::Ref<sa::GameObject> skinCamera;         ///< the camera that films the preview agent
  sa::Ref<sa::Text> skinName;                 ///< the shown skin's name
  sa::Ref<sa::Text> weaponName;               ///< the shown skin's weapon name
  std::vector<sa::Ref<SkinButton>> skins;     ///< one button per skin index
  sa::Ref<sa::GameObject> backGroundEffect;   ///< the glow under the preview, popped on each choice
  sa::Ref<sa::GameObject> price;              ///< the price tag with its buy control
  sa::Ref<sa::GameObject> start;              ///< the use control of the equipped skin
  sa::Ref<sa::GameObject> select;             ///< the select control of an owned skin
  sa::Ref<sa::Text> priceText;                ///< the price on the tag
  sa::Ref<sa::UiRect> skinPosition;           ///< the skin list's content rectangle (its scroll place)
  PlayerState prevState = PlayerState::Game;  ///< the game state before opening
  sa::Vec3 one{1, 1, 1};                      ///< full scale

  sa::Ref<sa::GameObject> close;  ///< the close control
  sa::Ref<sa::Text> money;        ///< the panel's money label, following the money while open
  sa::Ref<sa::UiRect> cursor;     ///< the frame over the button of the skin shown
  sa::Color priceColor{0.035f, 0.047f, 0.086f, 1};   ///< the price when the money covers it
  sa::Color poorPriceColor{0.62f, 0.09f, 0.16f, 1};  ///< the price when it does not

  /// Designer fields: every reference above, "priceColor" and "poorPriceColor".
  static void DescribeFields(sa::FieldList<AgentSkinPanel>& fields);
  /// Registers the panel, puts the list out of view and wires its controls.
  void Awake() override;
  /// While open: the money label follows the money (and its roll-up).
  void Update() override;
  /// Gives the camera its blend back if a cut is still pending.
  void OnDisable() override;

  /// The skin buttons, by skin index.
  const std::vector<sa::Ref<SkinButton>>& GetSkins() const { return skins; }
  /// True from `OpenPanel` to `ClosePanel`.
  bool IsOpen() const { return isOpen; }

  /// Opens the panel on the equipped skin (the menu's agents control).
  virtual void OpenPanel();
  /// Closes it and gives the game its earlier state back (the close and use controls).
  void ClosePanel();
  /// Shows skin `number` (its button): names, the control that fits, the preview.
  void SelectSkin(int number);
  /// Buys or equips the skin shown (the buy and select controls).
  void BuySkin();
  /// After a purchase: the price tag shrinks away and the select control takes its place.
  void OffPricePanel();
  /// Shows the use control.
  void OnStartButton();
  /// Gives every skin button its face: equipped, owned or locked.
  void CheckBuyedSkins();

 private:
  void ShowNames(int number);
  void MoveCursor(int number);

  bool isOpen = false;
  std::int32_t shownMoney = 0;  ///< what the money label shows
  PreviewCameraCut cut;
};
